#pragma once
// The coin shop: one entry per configured coin pack at its price; taking a pack buys it from
// the store, and its coins come once the store grants it.
#include <cstdint>
#include <functional>

#include "engine/scene/GameObject.h"
#include "logic/IapItem.h"
#include "ui/Popup.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;
class PurchasableItem;
class Store;

class BuyCoinsPopup : public Popup {
public:
  static constexpr const char* Path = PopupIds::CoinShop;

  const GameConfiguration* GameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  // Sells the packs; without one the shop only shows them.
  KorrinMirthbay::Store* Store = nullptr;
  engine::GameObject* purchasableItems = nullptr;
  engine::Template purchasableItemTemplate;
  PurchasableItem* currentPurchasableItem = nullptr;
  // Plays "CoinsPopButton" when the balance changes (none in tests).
  std::function<void()> PlayCoinsSound;
  // Places entry number index of the list (the layout of the shop's template).
  std::function<void(engine::GameObject& entry, int index)> ArrangeItem;

  void Start() override;
  void OnDestroy() override;
  // Buys the pack from the store; its coins are added when the store grants it.
  void Buy(const IapItem& item);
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
