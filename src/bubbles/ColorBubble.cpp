#include "bubbles/ColorBubble.h"

#include "bubbles/FxPool.h"
#include "bubbles/GameplayConstants.h"
#include "bubbles/PoolReturn.h"
#include "bubbles/UpdateVisibility.h"
#include "core/PieceAnimation.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay {

void ColorBubble::Awake() {
  Bubble::Awake();
  childTransform = Owner().ChildCount() > 0 ? Owner().GetChild(0) : nullptr;
  if (!childTransform) return;
  originalScale = childTransform->GetTransform().LocalScale();
  visibility = childTransform->GetComponent<UpdateVisibility>();
}

void ColorBubble::OnEnable() {
  Bubble::OnEnable();
  if (childTransform) childTransform->GetTransform().SetLocalScale(originalScale);
  CoverType = KorrinMirthbay::CoverType::None;
}

void ColorBubble::OnDisable() {
  Bubble::OnDisable();
  if (childTransform) childTransform->GetTransform().SetLocalScale(originalScale);
  if (engine::GameObject* cover = Cover()) PoolReturn::ReturnToOwnPool(cover);
}

void ColorBubble::Update() {
  accTime += engine::Time::DeltaTime();
  if (accTime < GameplayConstants::BubbleBlinkRate) return;
  accTime = 0.0f;
  if (engine::Random::Range(0, 2) == 0 && childTransform) PieceAnimation::SetTrigger(childTransform, "Blink");
}

void ColorBubble::ShowExplosionFx(FxPool& fxPool) { PlaceEffect(fxPool.GetColorBubbleParticlePool(Type)); }

bool ColorBubble::Visible() const { return visibility && visibility->Visible(); }

engine::GameObject* ColorBubble::Cover() const { return Owner().ChildCount() > 1 ? Owner().GetChild(1) : nullptr; }

}  // namespace KorrinMirthbay
