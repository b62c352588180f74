#pragma once
// The mascot beside the shooter. Its animations are hooks the queue and the end-of-game
// popups call; the mascot keeps its pose.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class Fox : public engine::Component {
public:
  engine::Component* bodyAnimator = nullptr;
  engine::Component* armsAnimator = nullptr;

  void PlayHappyAnimation() {}
  void PlaySadAnimation() {}
  void PlayShootingAnimation() {}
  const char* TypeName() const override { return "Fox"; }
};

}  // namespace KorrinMirthbay
