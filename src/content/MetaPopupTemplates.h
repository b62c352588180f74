#pragma once
// The popups of the level map and the shops: the level start ("Popups/Play"), the lives popup
// ("Popups/Life"), the advert coin popup ("Popups/GetCoins"), the coin shop
// ("Popups/BuyCoinsPopup") and the booster offers ("Popups/BuyBoostersPopup", "...New").
namespace KorrinMirthbay {
class CoinsSystem;
class GameConfiguration;
class Store;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

class MetaPopupTemplates {
public:
  MetaPopupTemplates() = delete;
  // All three outlive every popup built from the templates; without a store the coin shop
  // sells through a demo store of its own.
  static void Register(const GameConfiguration* config, CoinsSystem* coins, Store* store = nullptr);
};

}  // namespace KorrinMirthbay::content
