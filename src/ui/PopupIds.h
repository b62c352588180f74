#pragma once
// The resource path of every popup the game opens, each named here once. The content registers
// one template under each (content/PopupTemplates and MetaPopupTemplates); a test opens every
// one and fails on a popup path that is not named here.
#include <array>
#include <string_view>

namespace KorrinMirthbay {

class PopupIds {
public:
  PopupIds() = delete;

  // The level map and the shops.
  static constexpr const char* LevelStart = "Popups/Play";
  static constexpr const char* Lives = "Popups/Life";
  static constexpr const char* AdvertCoins = "Popups/GetCoins";
  static constexpr const char* CoinShop = "Popups/BuyCoinsPopup";
  // The booster offer, opened from the coin shop's way back and from an empty booster button.
  static constexpr const char* BoosterOffer = "Popups/BuyBoostersPopup";
  static constexpr const char* BoosterOfferFromButton = "Popups/BuyBoostersPopupNew";
  // Messages.
  static constexpr const char* Alert = "Popups/AlertPopup";
  static constexpr const char* Confirmation = "Popups/Alert";
  static constexpr const char* Info = "Popups/Info";
  static constexpr const char* TipsMessage = "Popups/TipsMessage";
  // The play screen's end of game.
  static constexpr const char* LevelGoals = "Popups/LevelGoalsPopup";
  static constexpr const char* Win = "Popups/Win";
  static constexpr const char* Lose = "Popups/Lose";
  static constexpr const char* OutOfBubbles = "Popups/OutOfBubblesPopup";
  // Pause and settings.
  static constexpr const char* Pause = "Popups/Pause";
  static constexpr const char* Settings = "Popups/Settings";
  static constexpr const char* Language = "Popups/Language";

  static constexpr std::array<std::string_view, 17> All = {
      LevelStart, Lives,        AdvertCoins, CoinShop,    BoosterOffer, BoosterOfferFromButton,
      Alert,      Confirmation, Info,        TipsMessage, LevelGoals,   Win,
      Lose,       OutOfBubbles, Pause,       Settings,    Language};

  static constexpr bool IsNamed(std::string_view path) {
    for (std::string_view id : All) {
      if (id == path) return true;
    }
    return false;
  }
};

}  // namespace KorrinMirthbay
