#pragma once
// The game's sound effects, synthesised (or read from the cache) once, and the sound system
// object each scene plays them through.
#include <string>

namespace KorrinMirthbay::content {

class SoundContent {
public:
  SoundContent() = delete;
  // Makes every effect clip once; later calls do nothing.
  static void LoadEffects(const std::string& cacheDirectory);
  static bool EffectsLoaded();
  // Adds a sound system with the loaded clips to the scene being built. Without loaded clips
  // nothing is added and the game plays silently.
  static void BuildSoundSystem();
};

}  // namespace KorrinMirthbay::content
