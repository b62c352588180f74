#pragma once
// The game's front end to sound: every screen points it at its scene's SoundSystem when it
// starts; calls before that, or in scenes without sound, do nothing.
#include <string>

namespace KorrinMirthbay {

class SoundSystem;

class SoundPlayer {
public:
  static void Initialize();
  static void PlaySoundFx(const std::string& soundName);
  static void SetSoundEnabled(bool soundEnabled);
  static void SetMusicEnabled(bool musicEnabled);
  // Lets tests and scene teardown drop the reference.
  static void SetSoundSystem(SoundSystem* system);
  static SoundSystem* CurrentSoundSystem();
};

}  // namespace KorrinMirthbay
