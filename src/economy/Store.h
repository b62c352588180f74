#pragma once
// The app store that sells the coin packs. The game ships the demo store, which charges nothing
// and says so before it grants; a store build (billing on Android) is another implementation of
// this interface, as a real advert network is of the advert SDK's.
#include <functional>
#include <string>

#include "engine/LocalizedText.h"
#include "logic/IapItem.h"

namespace KorrinMirthbay {

class Store {
public:
  virtual ~Store() = default;
  // The pack's price as the shop shows it.
  virtual engine::LocalizedText PriceText(const IapItem& item) const = 0;
  // Buys the pack. onGranted runs once the purchase has gone through, and only once; a purchase
  // turned down or failed never runs it.
  virtual void Purchase(const IapItem& item, std::function<void()> onGranted) = 0;
};

}  // namespace KorrinMirthbay
