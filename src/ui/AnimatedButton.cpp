/*
 * Answers a click with a pressed look at once and onClick shortly after, with blockInput holding
 * back further clicks until its own timer ends.
 */
#include "ui/AnimatedButton.h"

#include "core/PieceAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace KorrinMirthbay {

void AnimatedButton::Start() { hasAnimator = PieceAnimation::HasActiveAnimatorInChildren(Owner()); }

void AnimatedButton::OnPointerClick(const engine::PointerEventData& event) {
  // The block applies to pointer clicks alone; a direct call to Press bypasses it.
  if (!Interactable || event.button != 0 || blockInput) return;
  blockInput = true;
  Press();
  Invoke([this] { blockInput = false; }, kBlockSeconds);
}

void AnimatedButton::Press() {
  if (!Owner().ActiveInHierarchy()) return;
  PlayPressedLook();
  Invoke([this] { onClick.Invoke(); }, kActionDelay);
}

void AnimatedButton::PlayPressedLook() {
  if (hasAnimator) {
    PieceAnimation::SetTrigger(&Owner(), "Pressed");
    return;
  }
  // Without an animation of its own the button squashes and springs back.
  engine::Tweens::KillTweensOf(&Owner(), true);
  engine::Tweens::DOPunchScale(&Owner(), engine::Vector3{-0.15f, -0.15f, 0.0f}, 0.25f, 6, 0.6f);
}

}  // namespace KorrinMirthbay
