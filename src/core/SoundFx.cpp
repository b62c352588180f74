/*
 * Plays one clip on the AudioSource that Awake looked up, then schedules the object's own return
 * to its pool.
 */
#include "core/SoundFx.h"

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void SoundFx::Awake() { audioSource = Owner().GetComponent<engine::AudioSource>(); }

void SoundFx::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || !audioSource) return;
  audioSource->SetClip(clip);
  audioSource->Play();
  Invoke([this] { KillSoundFx(); }, clip->Length() + 0.1);
}

void SoundFx::KillSoundFx() {
  // An object without a PooledObject, or whose Pool is null, is left where it is.
  if (auto* pooled = Owner().GetComponent<PooledObject>(); pooled && pooled->Pool) pooled->Pool->ReturnObject(&Owner());
}

}  // namespace KorrinMirthbay
