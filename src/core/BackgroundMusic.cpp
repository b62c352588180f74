/*
 * Keeps its owner across scene loads and mutes its audio source only for a stored 0, so a missing
 * setting leaves it unmuted.
 */
#include "core/BackgroundMusic.h"

#include "core/ProgressKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void BackgroundMusic::Awake() {
  engine::GameObject::DontDestroyOnLoad(&Owner());
  auto music = ProgressKeys::MusicEnabled();
  if (music.Exists() && music.Get() == 0) {
    if (auto* source = Owner().GetComponent<engine::AudioSource>()) source->SetMuted(true);
  }
}

}  // namespace KorrinMirthbay
