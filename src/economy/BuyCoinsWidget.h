#pragma once
// The coin counter of a top bar: shows the balance and follows every change; its button
// opens the coin popup.
#include "engine/scene/Component.h"
#include "ui/PopupIds.h"

namespace engine {
class Text;
}

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;

class BuyCoinsWidget : public engine::Component {
public:
  static constexpr const char* PopupPath = PopupIds::AdvertCoins;

  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  engine::Text* numCoinsText = nullptr;

  void Start() override;
  void OnCoinsChanged(int numCoins);
  void OnBuyButtonPressed();
  void OnDestroy() override;
  const char* TypeName() const override { return "BuyCoinsWidget"; }

private:
  bool subscribed = false;
};

}  // namespace KorrinMirthbay
