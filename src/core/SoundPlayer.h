#pragma once
// The game's front end to sound: every screen points it at its scene's SoundSystem when it
// starts; calls before that, or in scenes without sound, do nothing. A sound system that dies
// unplugs itself.
#include <string>

namespace KorrinMirthbay {

class SoundSystem;

class SoundPlayer {
public:
  static void Initialize();
  static void PlaySoundFx(const std::string& soundName);
  static void SetSoundEnabled(bool soundEnabled);
  static void SetMusicEnabled(bool musicEnabled);
  static SoundSystem* CurrentSoundSystem();

  // Points the front end at a sound system while it lives, then back at the previous one.
  class [[nodiscard]] Installation {
  public:
    explicit Installation(SoundSystem& system);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

  private:
    SoundSystem* previous;
  };
  static Installation Install(SoundSystem& system) { return Installation(system); }

  // A dying sound system calls this so that the front end never keeps a freed one.
  static void Forget(const SoundSystem& system);
};

}  // namespace KorrinMirthbay
