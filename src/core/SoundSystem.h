#pragma once
// Plays the game's sound effects by name from a pool of one-shot players, honouring the
// sound setting, and switches the background music with the music setting.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SoundCollection.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class ObjectPool;

class SoundSystem : public engine::Component {
public:
  std::vector<SoundCollection> Collections;

  // Unplugs the sound front end if it points here, so no call reaches a freed system.
  ~SoundSystem() override;

  void Awake() override;
  void Start() override;

  // An unknown name is logged as an error and plays nothing.
  void PlaySoundFx(const std::string& soundName);
  void PlaySoundFx(const std::shared_ptr<engine::AudioClip>& clip);
  void SetSoundEnabled(bool soundEnabled);
  void SetMusicEnabled(bool musicEnabled);

  bool HasSound(const std::string& soundName) const { return nameToSound.count(soundName) != 0; }
  const char* TypeName() const override { return "SoundSystem"; }

private:
  ObjectPool* soundFxPool = nullptr;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> nameToSound;
};

}  // namespace KorrinMirthbay
