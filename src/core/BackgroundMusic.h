#pragma once
// The music object: survives scene loads and starts muted when music is switched off.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class BackgroundMusic : public engine::Component {
public:
  void Awake() override;
  const char* TypeName() const override { return "BackgroundMusic"; }
};

}  // namespace KorrinMirthbay
