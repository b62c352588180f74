#pragma once
// Returns its pool instance by itself Delay seconds after each activation (particle effects).
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class PooledObject;

class AutoKillPooled : public engine::Component {
public:
  float Delay = 2.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "AutoKillPooled"; }

private:
  PooledObject* pooledObject = nullptr;
  float accTime = 0.0f;
};

}  // namespace KorrinMirthbay
