/*
 * Finds an animator on an object, or on it and its descendants, and passes the trigger on; an
 * object without one is silently left alone.
 */
#include "core/PieceAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void PieceAnimation::SetTrigger(engine::GameObject* object, const std::string& trigger) {
  if (!object) return;
  if (engine::Animator* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// Only the first animator found counts: if it is inactive the answer is false, even when a later
// one is active.
bool PieceAnimation::HasActiveAnimatorInChildren(const engine::GameObject& object) {
  engine::Animator* animator = object.GetComponentInChildren<engine::Animator>(true);
  return animator && animator->IsActiveAndEnabled();
}

void PieceAnimation::SetTriggerInChildren(engine::GameObject& object, const std::string& trigger) {
  if (engine::Animator* animator = object.GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger(trigger);
}

// Gives null when there is no animator, so callers must check.
engine::GameObject* PieceAnimation::FindAnimatorObject(engine::GameObject& object) {
  engine::Animator* animator = object.GetComponentInChildren<engine::Animator>(true);
  return animator ? &animator->Owner() : nullptr;
}

}  // namespace KorrinMirthbay
