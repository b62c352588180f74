#pragma once
// Keeps an audio source switched with the sound-effects setting, checking once a second.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace KorrinMirthbay {

class CheckBackGroundMusic : public engine::Component {
public:
  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "CheckBackGroundMusic"; }

private:
  engine::Routine Watch();
  engine::AudioSource* audioSource = nullptr;
};

}  // namespace KorrinMirthbay
