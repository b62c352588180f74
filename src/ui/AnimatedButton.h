#pragma once
// The game's button: a click squashes it at once ("Pressed") and acts 0.1 s later; further
// clicks within half a second of an accepted one are ignored.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace KorrinMirthbay {

class AnimatedButton : public engine::Component, public engine::PointerHandler {
public:
  static constexpr float kActionDelay = 0.1f;
  static constexpr float kBlockSeconds = 0.5f;

  bool Interactable = true;
  engine::Button::ClickedEvent onClick;

  void Start() override;
  void OnPointerClick(const engine::PointerEventData& event) override;
  // Animates and, 0.1 s later, raises onClick; only while the object is active.
  void Press();
  bool IsInputBlocked() const { return blockInput; }
  const char* TypeName() const override { return "AnimatedButton"; }

private:
  void PlayPressedLook();
  bool blockInput = false;
  bool hasAnimator = false;
};

}  // namespace KorrinMirthbay
