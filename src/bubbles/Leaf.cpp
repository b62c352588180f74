/*
 * Counts the time since a leaf's release and, once DestroyDelay has passed, undoes what the
 * release animation changed and returns the leaf to its pool for reuse.
 */
#include "bubbles/Leaf.h"

#include "bubbles/FxPool.h"
#include "bubbles/PoolReturn.h"
#include "core/ObjectPool.h"
#include "core/PieceAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay {

void Leaf::Awake() {
  animatorObject = PieceAnimation::FindAnimatorObject(Owner());
  // Child 0 is the visual; the template adds the mouth and the tears after it, and either may be
  // absent.
  mouth = Owner().ChildCount() > 1 ? Owner().GetChild(1) : nullptr;
  tears = Owner().ChildCount() > 2 ? Owner().GetChild(2) : nullptr;
}

void Leaf::OnEnable() {
  accTime = 0.0f;
  destroy = false;
}

void Leaf::Update() {
  if (!destroy) return;
  accTime += engine::Time::DeltaTime();
  // The 2 s wait outlasts the 0.9 s Release state, so the animation can finish before the reset.
  if (accTime < DestroyDelay) return;
  destroy = false;
  PieceAnimation::SetTrigger(animatorObject, "Reset");
  if (mouth) mouth->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (tears) tears->SetActive(true);
  PoolReturn::ReturnToOwnPool(&Owner());
}

void Leaf::PlayParticleFx() {
  if (!FxPool || !FxPool->LeafParticlePool) return;
  engine::GameObject* effect = FxPool->LeafParticlePool->GetObject();
  effect->GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace KorrinMirthbay
