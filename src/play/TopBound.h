#pragma once
// A trigger strip above the top row: a shot that reaches it without touching any piece lands
// in the nearest top-row tile.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class GameScreen;

class TopBound : public engine::Component {
public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  const char* TypeName() const override { return "TopBound"; }

  // The screen whose match engine takes the shot; wired by the screen that draws the top line.
  GameScreen* gameScreen = nullptr;
};

}  // namespace KorrinMirthbay
