/*
 * Computes the centred play area of a window in whole pixels and maps window points onto the
 * game's screen. PlayArea settles which aspect applies and leaves the fitting to FitWindow.
 * OutputToScreen takes the resulting rectangle to shift, scale and flip a point, and no state is
 * kept between calls.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelSize Letterbox::FitWindow(PixelSize usable, PixelSize maxSize, float aspect) {
  const int width = std::min(usable.width, maxSize.width);
  const int height = std::min(usable.height, maxSize.height);
  if (width <= 0 || height <= 0 || aspect <= 0.0f) return {std::max(width, 1), std::max(height, 1)};
  // Whole pixels that never exceed the room on either axis.
  const int byHeight = static_cast<int>(std::floor(static_cast<float>(height) * aspect + 1e-3f));
  // 1920 x 1000 at 9:16 gives 562.5 across, so 562 x 1000. 1000 x 1920 would need 1080 across, so
  // there the width rules and the result is 1000 x 1777.
  if (byHeight <= width) return {std::max(byHeight, 1), height};
  return {width, std::max(static_cast<int>(std::floor(static_cast<float>(width) / aspect + 1e-3f)), 1)};
}

RectInt Letterbox::PlayArea(PixelSize output, float aspect, float narrowest) {
  if (aspect <= 0.0f || output.width <= 0 || output.height <= 0) return {0, 0, output.width, output.height};
  if (narrowest > 0.0f && narrowest < aspect) {
    const float own = static_cast<float>(output.width) / static_cast<float>(output.height);
    if (own >= narrowest && own <= aspect) return {0, 0, output.width, output.height};
    // An output wider than aspect keeps that aspect and gets its bars at the sides.
    if (own < narrowest) aspect = narrowest;
  }
  const PixelSize size = FitWindow(output, output, aspect);
  return {(output.width - size.width) / 2, (output.height - size.height) / 2, size.width, size.height};
}

Vector2 Letterbox::OutputToScreen(Vector2 p, RectInt area, Vector2 screen) {
  if (area.width <= 0 || area.height <= 0) return {};
  const float sx = screen.x / static_cast<float>(area.width);
  const float sy = screen.y / static_cast<float>(area.height);
  return {(p.x - static_cast<float>(area.x)) * sx, screen.y - (p.y - static_cast<float>(area.y)) * sy};
}

}  // namespace engine
