#pragma once
// The advert coin popup: coins for watching a rewarded advert.
#include <cstdint>
#include <string>

#include "ui/Popup.h"

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;

class GetCoinsPopup : public Popup {
public:
  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;

  void Start() override;
  void OnDestroy() override;
  void OnBuyButtonPressed(std::int32_t numCoins);
  void OnAdvertAnswered(bool granted, const std::string& message);
  void OnCloseButtonPressed() { Close(); }
  void OnCoinsChanged(std::int32_t numCoins);
  void OpenLoadingPopup() {}
  void CloseLoadingPopup() {}
  const char* TypeName() const override { return "GetCoinsPopup"; }

private:
  bool subscribed = false;
  // The balance when the advert was requested, to tell the player what it granted.
  std::int32_t coinsBeforeAdvert = 0;
};

}  // namespace KorrinMirthbay
