/*
 * Decides how large the game window opens and remembers its size between runs under two integer
 * store keys. Saved reads a size back, Choose weighs it against a requested size and the display,
 * and Save writes a new one.
 */
#include "app/WindowPlacement.h"

#include "engine/store/KeyValueStore.h"

namespace KorrinMirthbay {

namespace {
// The smallest window in which the game can still be played.
constexpr engine::PixelSize kSmallest{120, 160};

bool Sensible(engine::PixelSize s) { return s.width >= kSmallest.width && s.height >= kSmallest.height; }
}  // namespace

engine::PixelSize WindowPlacement::Choose(engine::PixelSize usable, std::optional<engine::PixelSize> requested,
                                          std::optional<engine::PixelSize> saved) {
  if (requested) return *requested;
  // Without a known usable area the fit test is skipped, and a sensible saved size is taken as it
  // is.
  const bool knowDisplay = usable.width > 0 && usable.height > 0;
  // A size from another, larger display would open partly off this one.
  if (saved && Sensible(*saved) && (!knowDisplay || (saved->width <= usable.width && saved->height <= usable.height))) {
    return *saved;
  }
  if (!knowDisplay) return {540, 960};
  return engine::Letterbox::FitWindow(usable, kLargestWindow);
}

bool WindowPlacement::FillsScreen(engine::PixelSize display, std::optional<engine::PixelSize> requested) {
  // A square display does not count as portrait.
  return !requested && display.width > 0 && display.height > display.width;
}

std::optional<engine::PixelSize> WindowPlacement::Saved(const engine::KeyValueStore& store) {
  if (!store.HasKey(kWidthKey) || !store.HasKey(kHeightKey)) return std::nullopt;
  const engine::PixelSize size{store.GetInt(kWidthKey), store.GetInt(kHeightKey)};
  if (!Sensible(size) || size.width > 16384 || size.height > 16384) return std::nullopt;
  return size;
}

void WindowPlacement::Save(engine::KeyValueStore& store, engine::PixelSize size) {
  if (!Sensible(size)) return;
  // Only a changed value is written. The default of -1 for a missing key can never equal a
  // sensible size, so the first save goes through.
  if (store.GetInt(kWidthKey, -1) != size.width) store.SetInt(kWidthKey, size.width);
  if (store.GetInt(kHeightKey, -1) != size.height) store.SetInt(kHeightKey, size.height);
}

}  // namespace KorrinMirthbay
