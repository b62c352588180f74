#pragma once
// A leaf hung above a top-row column. When the piece below it is destroyed the match engine
// releases it: it plays its release, and two seconds later it is reset and back in its pool.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class FxPool;

class Leaf : public engine::Component {
public:
  static constexpr float DestroyDelay = 2.0f;

  KorrinMirthbay::FxPool* FxPool = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Starts the release; the match engine has set the "Release" trigger.
  void Destroy() { destroy = true; }
  // The leaf's burst, invoked by its release animation.
  void PlayParticleFx();

  bool IsReleasing() const { return destroy; }
  engine::GameObject* Mouth() const { return mouth; }
  engine::GameObject* Tears() const { return tears; }

  const char* TypeName() const override { return "Leaf"; }

private:
  engine::GameObject* animatorObject = nullptr;
  engine::GameObject* mouth = nullptr;
  engine::GameObject* tears = nullptr;
  bool destroy = false;
  float accTime = 0.0f;
};

}  // namespace KorrinMirthbay
