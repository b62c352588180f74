#pragma once
// How big the game's window opens: the size given on the command line, else the size the
// player left it at (when it still fits the display), else the largest portrait window that
// fits the display's usable area.
#include <optional>

#include "engine/render/Letterbox.h"

namespace engine {
class KeyValueStore;
}

namespace KorrinMirthbay {

class WindowPlacement {
public:
  // The largest first window: full HD portrait.
  static constexpr engine::PixelSize kLargestWindow{1080, 1920};
  // Store keys of the size the player chose.
  static constexpr const char* kWidthKey = "mirthbay_window_width";
  static constexpr const char* kHeightKey = "mirthbay_window_height";

  static engine::PixelSize Choose(engine::PixelSize usable, std::optional<engine::PixelSize> requested,
                                  std::optional<engine::PixelSize> saved);
  // A portrait display is a phone or a turned tablet: the game fills the whole screen there,
  // unless a size was asked for.
  static bool FillsScreen(engine::PixelSize display, std::optional<engine::PixelSize> requested);
  // The remembered size, if the store holds a sensible one.
  static std::optional<engine::PixelSize> Saved(const engine::KeyValueStore& store);
  static void Save(engine::KeyValueStore& store, engine::PixelSize size);
};

}  // namespace KorrinMirthbay
