/*
 * Turns pixel size and density into a diagonal in inches and compares it with the tablet limit.
 */
#include "ui/DeviceShape.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace KorrinMirthbay {

bool DeviceShape::IsTablet(int widthPixels, int heightPixels, float dpi) {
  // Written as a negation so that a NaN density fails too.
  if (!(dpi > 0.0f)) return false;
  const auto w = static_cast<float>(widthPixels);
  const auto h = static_cast<float>(heightPixels);
  // 1200 by 1920 at 320 dpi gives about 7.08, a tablet.
  return std::sqrt(w * w + h * h) / dpi >= TabletDiagonalInches;
}

bool DeviceShape::IsTabletAndLog() {
  const engine::Engine& engine = engine::Engine::Current();
  const bool tablet = IsTablet(engine.ScreenWidth(), engine.ScreenHeight(), engine.Dpi());
  engine::Log::Info(tablet ? "Screen: tablet layout" : "Screen: phone layout");
  return tablet;
}

}  // namespace KorrinMirthbay
