#pragma once
// The game's sound effects, synthesised (or read from the cache) once, and the sound system
// object each scene plays them through.
#include <string>

namespace engine {
class GameObject;
}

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
  // Starts making the music loop in the background; later calls do nothing.
  static void LoadMusic(const std::string& cacheDirectory);
  // True once LoadMusic has been called: the game plays music in this run.
  static bool MusicRequested();
  // Gives the music object its looping source; the loop starts playing once it is made.
  static void AddMusic(engine::GameObject& root);
};

}  // namespace KorrinMirthbay::content
