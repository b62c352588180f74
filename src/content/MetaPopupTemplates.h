#pragma once
// The popups of the level map and the shops: the level start ("Popups/Play"), the lives popup
// ("Popups/Life"), the advert coin popup ("Popups/GetCoins"), the coin shop
// ("Popups/BuyCoinsPopup") and the booster offers ("Popups/BuyBoostersPopup", "...New").
namespace KorrinMirthbay {
class CoinsSystem;
class GameConfiguration;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

class MetaPopupTemplates {
public:
  MetaPopupTemplates() = delete;
  // Both outlive every popup built from the templates.
  static void Register(const GameConfiguration* config, CoinsSystem* coins);
};

}  // namespace KorrinMirthbay::content
