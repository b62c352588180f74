#pragma once
// Sets the application's target frame rate when its scene starts.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class SetFps : public engine::Component {
public:
  int Fps = 60;
  void Start() override;
  const char* TypeName() const override { return "SetFps"; }
};

}  // namespace KorrinMirthbay
