/*
 * Forwards sound calls to one file-wide SoundSystem pointer, which Initialize looks up,
 * Installation swaps for its lifetime, and Forget clears.
 */
#include "core/SoundPlayer.h"

#include "core/SoundSystem.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

namespace {
SoundSystem* soundSystem = nullptr;
}

void SoundPlayer::Initialize() { soundSystem = engine::GameObject::FindObjectOfType<SoundSystem>(); }

void SoundPlayer::PlaySoundFx(const std::string& soundName) {
  if (soundSystem) soundSystem->PlaySoundFx(soundName);
}

void SoundPlayer::SetSoundEnabled(bool soundEnabled) {
  if (soundSystem) soundSystem->SetSoundEnabled(soundEnabled);
}

void SoundPlayer::SetMusicEnabled(bool musicEnabled) {
  if (soundSystem) soundSystem->SetMusicEnabled(musicEnabled);
}

void SoundPlayer::Forget(const SoundSystem& system) {
  // The comparison keeps a dying old system from unplugging a newer one.
  if (soundSystem == &system) soundSystem = nullptr;
}

SoundPlayer::Installation::Installation(SoundSystem& system) : previous(soundSystem) { soundSystem = &system; }

// Nested installations must end in reverse order, or an outdated pointer is restored.
SoundPlayer::Installation::~Installation() { soundSystem = previous; }

SoundSystem* SoundPlayer::CurrentSoundSystem() { return soundSystem; }

}  // namespace KorrinMirthbay
