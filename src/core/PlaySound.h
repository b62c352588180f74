#pragma once
// Lets an interface element play a named sound from its events.
#include <string>

#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class PlaySound : public engine::Component {
public:
  void Play(const std::string& soundName);
  const char* TypeName() const override { return "PlaySound"; }
};

}  // namespace KorrinMirthbay
