/*
 * Carries a colour bubble through its trips between pool and board: enabling resets its scale,
 * cover and blinking, and disabling gives back its cover and its places in the shared schedules.
 * Blinking and the seeded draw run on separate clocks. The draw's clock is either counted in
 * Update or held by SeededDrawSchedule, not both.
 */
#include "bubbles/ColorBubble.h"

#include "bubbles/FxPool.h"
#include "bubbles/GameplayConstants.h"
#include "bubbles/PoolReturn.h"
#include "bubbles/SeededDrawSchedule.h"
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
  // Updating may still be off from a hold by the schedule. drawTime is not reset, so the count
  // goes on across reuse.
  SetUpdating(true);
  if (childTransform) childTransform->GetTransform().SetLocalScale(originalScale);
  CoverType = KorrinMirthbay::CoverType::None;
  // Leaving first gives up a ticket still held, so the bubble is not queued twice.
  BlinkScheduler::Leave(blinkTicket);
  if (childTransform) blinkTicket = BlinkScheduler::Current().Join(this, &ColorBubble::Blink);
}

void ColorBubble::OnDisable() {
  Bubble::OnDisable();
  if (SeededDrawSchedule* schedule = SeededDrawSchedule::Existing(); schedule && heldTimer >= 0)
    drawTime = schedule->Release(*this);
  BlinkScheduler::Leave(blinkTicket);
  if (childTransform) childTransform->GetTransform().SetLocalScale(originalScale);
  if (engine::GameObject* cover = Cover()) PoolReturn::ReturnToOwnPool(cover);
}

// The schedule and the blink queue both know the bubble by address, so both must let go before it
// is gone.
void ColorBubble::OnDestroy() {
  Bubble::OnDestroy();
  if (SeededDrawSchedule* schedule = SeededDrawSchedule::Existing(); schedule && heldTimer >= 0)
    drawTime = schedule->Release(*this);
  BlinkScheduler::Leave(blinkTicket);
}

// The blink once drew its chance from the game's seeded stream every few seconds. It has its own
// timer now, but the draw stays, unused: seeded runs (the recorded balance of the levels, the
// golden replays, a player's seed) then go on dealing the same bubbles as before.
void ColorBubble::Update() {
  drawTime += engine::Time::DeltaTime();
  if (!(drawTime < GameplayConstants::BubbleBlinkRate)) {
    // Time beyond the rate is dropped, not carried into the next interval.
    drawTime = 0.0f;
    static_cast<void>(engine::Random::Range(0, 2));
  }
  SeededDrawSchedule* schedule = SeededDrawSchedule::Existing();
  if (schedule && schedule->CanHold(*this)) {
    // The elapsed time is handed over before Update stops; without a holder, the count would stand
    // still.
    schedule->Hold(*this, drawTime);
    SetUpdating(false);
  }
}

void ColorBubble::ResumeDrawTimer(float elapsed) {
  drawTime = elapsed;
  SetUpdating(true);
}

void ColorBubble::Blink(void* self) {
  auto* bubble = static_cast<ColorBubble*>(self);
  // Visible is true only if Awake found the child, so childTransform needs no test of its own.
  if (bubble->Visible()) PieceAnimation::SetTrigger(bubble->childTransform, "Blink");
}

void ColorBubble::ShowExplosionFx(FxPool& fxPool) { PlaceEffect(fxPool.GetColorBubbleParticlePool(Type)); }

// A visual without an UpdateVisibility component counts as off screen, so it does not blink.
bool ColorBubble::Visible() const { return visibility && visibility->Visible(); }

engine::GameObject* ColorBubble::Cover() const { return Owner().ChildCount() > 1 ? Owner().GetChild(1) : nullptr; }

}  // namespace KorrinMirthbay
