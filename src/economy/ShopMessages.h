#pragma once
// The message that answers an advert in a shop: what it granted, or why it failed. Accepting
// it closes the message and then the popup below it, keeping the popups last in, first out.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/PopupIds.h"

namespace KorrinMirthbay {

class BaseScreen;

class ShopMessages {
public:
  ShopMessages() = delete;
  enum class Kind { Info, Coins, Lives };
  static constexpr const char* Title = "Tips";
  static constexpr const char* CoinsGrantedText = "获得金币！";
  static constexpr const char* LivesGrantedText = "获得体力！";
  static constexpr const char* Path = PopupIds::TipsMessage;

  // afterAccept runs once the message has closed.
  static void ShowAdvertAnswer(BaseScreen& screen, Kind kind, const std::string& text, std::int32_t amount,
                               std::function<void()> afterAccept);
};

}  // namespace KorrinMirthbay
