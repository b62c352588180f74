#pragma once
// A portrait game in a window of any shape: the play area is the largest rectangle of the
// game's aspect that fits the window, centred, with bars on the two other sides. The engine's
// screen is the play area; window points reach the game through the same transform.
#include "engine/platform/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

class Letterbox {
public:
  // Width over height of the portrait play area.
  static constexpr float kPortraitAspect = 9.0f / 16.0f;
  // The narrowest a phone's screen comes (9:21): a page of a phone's browser is shown whole down
  // to it, with the play area as tall as the screen.
  static constexpr float kTallestPhoneAspect = 9.0f / 21.0f;

  // The largest window of the aspect that fits in the usable area, no larger than maxSize.
  static PixelSize FitWindow(PixelSize usable, PixelSize maxSize, float aspect = kPortraitAspect);
  // The play area within an output of the given pixels: top-left origin, rows going down.
  // An aspect of 0 (or less) means the whole output. With a narrowest aspect as well, an output
  // of any aspect between the two is taken whole, and only a narrower one gets bars (above and
  // below) around a play area of the narrowest aspect.
  static RectInt PlayArea(PixelSize output, float aspect = kPortraitAspect, float narrowest = 0.0f);
  // An output pixel (top-left origin, y down) to a point of the engine's screen (origin
  // bottom-left, y up) of the given size shown in area. Points in the bars land outside it.
  static Vector2 OutputToScreen(Vector2 outputPoint, RectInt area, Vector2 screen);
};

}  // namespace engine
