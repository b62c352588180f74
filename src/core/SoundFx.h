#pragma once
// One pooled player of a one-shot effect; it returns to its pool 0.1 s after the clip ends.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace KorrinMirthbay {

class SoundFx : public engine::Component {
public:
  void Awake() override;
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  void KillSoundFx();
  const char* TypeName() const override { return "SoundFx"; }

private:
  engine::AudioSource* audioSource = nullptr;
};

}  // namespace KorrinMirthbay
