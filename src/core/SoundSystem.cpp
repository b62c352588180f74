/*
 * Indexes the clips by name in Awake, prepares the player pool in Start, and plays each effect
 * through a pooled SoundFx that returns itself. The sound setting is read from the store at each
 * play, so a change applies from the next effect on.
 */
#include "core/SoundSystem.h"

#include <stdexcept>

#include "core/BackgroundMusic.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "core/SoundFx.h"
#include "core/SoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void SoundSystem::Awake() {
  // An absent key reads as 0, which counts as off; an existing choice is kept.
  ProgressKeys::SoundEnabled().EnsureExists(1);
  ProgressKeys::MusicEnabled().EnsureExists(1);
  soundFxPool = Owner().GetComponent<ObjectPool>();
  nameToSound.clear();
  for (const SoundCollection& collection : Collections) {
    for (const auto& clip : collection.Sounds) {
      if (!clip) continue;
      // emplace leaves an existing entry untouched and reports false in second.
      if (!nameToSound.emplace(clip->Name(), clip).second) {
        engine::Log::Error("Sound " + clip->Name() + " is defined twice; the first one is kept");
      }
    }
  }
}

void SoundSystem::Start() {
  if (soundFxPool) soundFxPool->Initialize();
}

SoundSystem::~SoundSystem() { SoundPlayer::Forget(*this); }

void SoundSystem::PlaySoundFx(const std::string& soundName) {
  auto it = nameToSound.find(soundName);
  // The name is checked before the sound setting, so an unknown name is logged even with sound
  // off.
  if (it == nameToSound.end()) {
    engine::Log::Error("There is no sound named " + soundName);
    return;
  }
  PlaySoundFx(it->second);
}

void SoundSystem::PlaySoundFx(const std::shared_ptr<engine::AudioClip>& clip) {
  if (ProgressKeys::SoundEnabled().Get() != 1 || !clip || !soundFxPool) return;
  engine::GameObject* player = soundFxPool->GetObject();
  if (auto* fx = player->GetComponent<SoundFx>()) fx->Play(clip);
}

void SoundSystem::SetSoundEnabled(bool soundEnabled) { ProgressKeys::SoundEnabled().Set(soundEnabled ? 1 : 0); }

void SoundSystem::SetMusicEnabled(bool musicEnabled) {
  // The choice is stored even when the scene has no BackgroundMusic to mute.
  ProgressKeys::MusicEnabled().Set(musicEnabled ? 1 : 0);
  if (auto* music = engine::GameObject::FindObjectOfType<BackgroundMusic>()) {
    if (auto* source = music->Owner().GetComponent<engine::AudioSource>()) source->SetMuted(!musicEnabled);
  }
}

}  // namespace KorrinMirthbay
