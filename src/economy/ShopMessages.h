#pragma once
// The message that answers an advert in a shop: what it granted, or why it failed. Accepting
// it closes the message and then the popup below it, keeping the popups last in, first out.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/localization/LocalizedText.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

class BaseScreen;

class ShopMessages {
public:
  ShopMessages() = delete;
  enum class Kind { Info, Coins, Lives };
  static engine::LocalizedText Title() { return engine::Tr("Tips"); }
  static engine::LocalizedText CoinsGrantedText() { return engine::Tr("Coins added!"); }
  static engine::LocalizedText LivesGrantedText() { return engine::Tr("Lives refilled!"); }
  // What the player reads when an advert fails; the network's own reason goes to the log,
  // as it is neither friendly nor in the player's language.
  static engine::LocalizedText AdvertFailedText() {
    return engine::Tr("The video could not be shown. Please try again later.");
  }
  static constexpr const char* Path = PopupIds::TipsMessage;

  // afterAccept runs once the message has closed.
  static void ShowAdvertAnswer(BaseScreen& screen, Kind kind, const engine::LocalizedText& text, std::int32_t amount,
                               std::function<void()> afterAccept);
};

}  // namespace KorrinMirthbay
