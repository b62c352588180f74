#pragma once
// Moves one interface element down by the bottom inset of the display's safe area, once.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class AdjustScreen : public engine::Component {
public:
  void Start() override;
  const char* TypeName() const override { return "AdjustScreen"; }
};

}  // namespace KorrinMirthbay
