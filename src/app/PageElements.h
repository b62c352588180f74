#pragma once
// Where the game's interface elements are on the page that shows it: the browser test finds a
// button by its object name and touches it there, whatever shape the phone's screen gives the
// game. Points are fractions of the window (0 to 1 from its top-left), as the page's canvas
// covers the window; the browser build exports both lookups to the page.
#include <optional>
#include <string>

#include "engine/platform/Math.h"

namespace KorrinMirthbay {

class PageElements {
public:
  PageElements() = delete;
  // The centre of the topmost active element of that name, or none when there is none (or no
  // window shows the game).
  static std::optional<engine::Vector2> WindowFraction(const std::string& name);
  // A point of the game's screen given as fractions of it from its top-left (the play area,
  // which bars may surround), or none without a window.
  static std::optional<engine::Vector2> ScreenToWindowFraction(engine::Vector2 screenFraction);
};

}  // namespace KorrinMirthbay
