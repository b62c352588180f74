/*
 * A coroutine started in Start compares the saved sound setting with the audio source found in
 * Awake, and flips the source only when the two disagree.
 */
#include "core/CheckBackGroundMusic.h"

#include "core/ProgressKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void CheckBackGroundMusic::Awake() { audioSource = Owner().GetComponent<engine::AudioSource>(); }

void CheckBackGroundMusic::Start() { StartCoroutine(Watch()); }

engine::Routine CheckBackGroundMusic::Watch() {
  for (;;) {
    // Read afresh on each pass, so a changed setting takes effect at the next check.
    int sound = ProgressKeys::SoundEnabled().Get();
    if (audioSource) {
      if (sound == 0 && audioSource->Enabled()) audioSource->SetEnabled(false);
      if (sound > 0 && !audioSource->Enabled()) audioSource->SetEnabled(true);
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

}  // namespace KorrinMirthbay
