/*
 * Sends named triggers to the animators of pieces and finds the object that holds one, or compiles
 * to calls that do nothing when the engine has no Animator header.
 */
#include "bubbles/PieceAnimation.h"

#include "engine/GameObject.h"

#if __has_include("engine/Animator.h")
#include "engine/Animator.h"
#define MIRTHBAY_HAS_ANIMATOR 1
#endif

namespace KorrinMirthbay {

#ifdef MIRTHBAY_HAS_ANIMATOR
void PieceAnimation::SetTrigger(engine::GameObject* object, const std::string& trigger) {
  if (!object) return;
  if (engine::Animator* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// Tests just the one animator the lookup returns; if that one is disabled the answer is false,
// even when another child has an active one.
bool PieceAnimation::HasActiveAnimatorInChildren(const engine::GameObject& object) {
  engine::Animator* animator = object.GetComponentInChildren<engine::Animator>(true);
  return animator && animator->IsActiveAndEnabled();
}

void PieceAnimation::SetTriggerInChildren(engine::GameObject& object, const std::string& trigger) {
  if (engine::Animator* animator = object.GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger(trigger);
}

// Leaf::Awake keeps this object, since SetTrigger looks for an animator on the given object itself
// and not on its children.
engine::GameObject* PieceAnimation::FindAnimatorObject(engine::GameObject& object) {
  engine::Animator* animator = object.GetComponentInChildren<engine::Animator>(true);
  return animator ? &animator->Owner() : nullptr;
}
#else
void PieceAnimation::SetTrigger(engine::GameObject*, const std::string&) {}
bool PieceAnimation::HasActiveAnimatorInChildren(const engine::GameObject&) { return false; }
void PieceAnimation::SetTriggerInChildren(engine::GameObject&, const std::string&) {}
engine::GameObject* PieceAnimation::FindAnimatorObject(engine::GameObject&) { return nullptr; }
#endif

}  // namespace KorrinMirthbay
