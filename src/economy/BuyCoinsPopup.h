#pragma once
// The coin shop: one entry per configured coin pack; taking a pack adds its coins at once.
#include <cstdint>
#include <functional>

#include "engine/scene/GameObject.h"
#include "ui/Popup.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;
class PurchasableItem;

class BuyCoinsPopup : public Popup {
public:
  static constexpr const char* Path = PopupIds::CoinShop;

  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  engine::GameObject* purchasableItems = nullptr;
  engine::Template purchasableItemTemplate;
  PurchasableItem* currentPurchasableItem = nullptr;
  // Plays "CoinsPopButton" when the balance changes (none in tests).
  std::function<void()> PlayCoinsSound;
  // Places entry number index of the list (the layout of the shop's template).
  std::function<void(engine::GameObject& entry, int index)> ArrangeItem;

  void Start() override;
  void OnDestroy() override;
  void OnBuyButtonPressed(std::int32_t numCoins);
  void OnCloseButtonPressed() { Close(); }
  void OnCoinsChanged(std::int32_t numCoins);
  void SetCurrentPurchasableItem(PurchasableItem* item) { currentPurchasableItem = item; }
  void OpenLoadingPopup() {}
  void CloseLoadingPopup() {}
  const char* TypeName() const override { return "BuyCoinsPopup"; }

private:
  bool subscribed = false;
};

}  // namespace KorrinMirthbay
