/*
 * Fall makes a piece non-solid, throws it and starts its fade, and a coroutine gives it back to
 * its pool after ReturnDelay. The flag outlives that return: the next OnEnable clears it, along
 * with the fade, the speed and the disabled collider. Flag changes go through SetFalling, which
 * keeps the thread's list in step, so AnyFalling need not search the scene.
 */
#include "bubbles/Falling.h"

#include "bubbles/ColorBubble.h"
#include "bubbles/GameplayConstants.h"
#include "bubbles/PoolReturn.h"
#include "core/FlaggedList.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace KorrinMirthbay {

namespace {
// The pieces whose flag says they fall (those back in their pools too, until reused), per thread
// as engines are.
thread_local FlaggedList<Falling> fallingNow;
}  // namespace

void Falling::SetFalling(bool value) {
  // Without this test a second Fall would list the piece twice and overwrite the slot needed to
  // remove the first entry.
  if (value == falling) return;
  falling = value;
  if (value) {
    fallingNow.Add(*this, fallingSlot);
  } else {
    fallingNow.Remove(fallingSlot);
  }
}

bool Falling::AnyFalling() {
  // Listed pieces may already lie inactive in a pool, so the flag alone would report falls that
  // are over.
  return fallingNow.Any(
      [](const Falling& piece) { return piece.Owner().ActiveInHierarchy() && !piece.Owner().IsDestroyed(); });
}

void Falling::OnDestroy() { SetFalling(false); }

void Falling::Awake() {
  engine::GameObject* visual = Owner().ChildCount() > 0 ? Owner().GetChild(0) : &Owner();
  spriteRenderer = visual->GetComponent<engine::SpriteRenderer>();
  circleCollider = Owner().GetComponent<engine::CircleCollider2D>();
  body = Owner().GetComponent<engine::Rigidbody2D>();
}

void Falling::OnEnable() {
  SetFalling(false);
  if (spriteRenderer) {
    // The old fade is stopped first, as a running one would lower the alpha again.
    engine::Tweens::KillTweensOf(&spriteRenderer->Owner());
    spriteRenderer->SetColor(spriteRenderer->GetColor().WithAlpha(1.0f));
  }
  if (circleCollider) circleCollider->SetEnabled(true);
  if (body) body->SetVelocity({0.0f, 0.0f});
}

void Falling::FixedUpdate() {
  if (!falling) {
    // Nothing to add until the piece falls.
    SetFixedUpdating(false);
    return;
  }
  if (!body) return;
  // Scaling by the step makes the gain per second independent of the step length: with gravity
  // -10, multiplier 2 and a step of 0.02, the vertical speed changes by -0.4 each step.
  engine::Vector2 extra =
      engine::Physics2D::Gravity() * (GameplayConstants::FallingGravityMultiplier * engine::Time::FixedDeltaTime());
  body->SetVelocity(body->Velocity() + extra);
}

void Falling::Fall() {
  SetFalling(true);
  // FixedUpdate switches itself off while the piece is at rest, so each fall has to switch it on
  // again.
  SetFixedUpdating(true);
  if (circleCollider) circleCollider->SetEnabled(false);
  // Side, sideways speed and upward speed are drawn in this order from the shared random stream;
  // reordering them would change seeded runs.
  const int side = engine::Random::Range(0, 2);
  float horizontal = engine::Random::Range(GameplayConstants::FallingMinXForce, GameplayConstants::FallingMaxXForce);
  if (side == 1) horizontal = -horizontal;
  const float vertical =
      engine::Random::Range(GameplayConstants::FallingMinYForce, GameplayConstants::FallingMaxYForce);
  if (body) body->SetVelocity({horizontal, vertical});
  if (spriteRenderer) {
    engine::Tweens::DOFade(*spriteRenderer, 0.0f, GameplayConstants::FallingFadeOutDuration)
        .SetDelay(GameplayConstants::FallingFadeOutDelay)
        .SetEase(engine::Ease::Linear);
  }
  // An inactive piece gets no timed return from here.
  if (Owner().ActiveInHierarchy()) StartCoroutine(ReturnAfterFall());
}

engine::Routine Falling::ReturnAfterFall() {
  // The cover goes back at once; it must not fall with the piece.
  if (auto* colored = Owner().GetComponent<ColorBubble>(); colored && colored->CoverType != CoverType::None) {
    colored->CoverType = CoverType::None;
    // Cover goes by child position, not by CoverType, so it still finds the object after the type
    // is cleared.
    PoolReturn::ReturnToOwnPool(colored->Cover());
  }
  co_await engine::WaitForSeconds(ReturnDelay);
  PoolReturn::ReturnToOwnPool(&Owner());
}

}  // namespace KorrinMirthbay
