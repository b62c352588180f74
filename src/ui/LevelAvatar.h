#pragma once
// The avatar on the level map: it bobs gently once it stands above the current level.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class LevelAvatar : public engine::Component {
public:
  // Canvas units per world unit: the bob is 0.002 world units per frame at most.
  float UnitsPerWorldUnit = 1.0f;

  void Update() override;
  void StartFloatingAnimation() { floating = true; }
  bool IsFloating() const { return floating; }
  const char* TypeName() const override { return "LevelAvatar"; }

private:
  bool floating = false;
  float runningTime = 0.0f;
};

}  // namespace KorrinMirthbay
