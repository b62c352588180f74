#include "level/Bubble.h"

#include "core/FlaggedList.h"
#include "core/ObjectPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/IBubbleBoard.h"

namespace KorrinMirthbay {

namespace {
// The pieces whose flag says they are in flight, per thread as engines are.
thread_local FlaggedList<Bubble> inFlight;
}  // namespace

void Bubble::SetShooting(bool value) {
  if (value == shooting) return;
  shooting = value;
  if (value) {
    inFlight.Add(*this, flightSlot);
  } else {
    inFlight.Remove(flightSlot);
  }
}

bool Bubble::AnyInFlight() {
  return inFlight.Any(
      [](const Bubble& piece) { return piece.Owner().ActiveInHierarchy() && !piece.Owner().IsDestroyed(); });
}

void Bubble::OnDestroy() { SetShooting(false); }

void Bubble::Awake() {
  circleCollider = Owner().GetComponent<engine::CircleCollider2D>();
  spriteRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
  if (spriteRenderer) originalSprite = spriteRenderer->GetSprite();
  mainCamera = engine::Camera::Main();
}

void Bubble::OnEnable() {
  ++activationCount;
  CollidingWithAnotherBubble = false;
  SetShooting(false);
  SetColliderEnabled(true);
  IsBeingDestroyed = false;
}

void Bubble::OnDisable() {
  if (spriteRenderer) spriteRenderer->SetSprite(originalSprite);
}

void Bubble::FixedUpdate() {
  if (!shooting) {
    // A piece at rest takes no steps until it is shot again.
    SetFixedUpdating(false);
    return;
  }
  GetTransform().Translate(shootDir * (Speed * engine::Time::FixedDeltaTime()));
  // The position is not corrected: the next step carries the piece back inside.
  if (!IsInsideScreenWidth()) ReverseDirection();
}

bool Bubble::IsInsideScreenWidth() const {
  // The camera may have been made after this piece; look it up again when it was missing.
  engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::Main();
  if (!camera) return true;
  const engine::Engine& eng = engine::Engine::Current();
  float left = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
  float right = camera->ScreenToWorldPoint({static_cast<float>(eng.ScreenWidth()), 0.0f, 0.0f}).x;
  float halfWidth = spriteRenderer ? spriteRenderer->Bounds().width * 0.5f : 0.0f;
  float x = GetTransform().Position().x;
  return left < x - halfWidth && x + halfWidth < right;
}

void Bubble::OnTriggerEnter2D(engine::Collider2D& other) {
  Bubble* otherBubble = other.Owner().GetComponent<Bubble>();
  if (!otherBubble) return;
  // The bubbles in the player's hand and pieces on their way out are nothing to land against:
  // a shot flies past them, and the hand's bubbles brushing each other in a swap mark nothing.
  if (IsRestingOffBoard() || otherBubble->IsRestingOffBoard()) return;
  CollidingWithAnotherBubble = true;
  otherBubble->Stop(this);
}

namespace {
bool RestsOnBoard(const engine::Collider2D& collider) {
  const auto* piece = collider.Owner().GetComponent<Bubble>();
  return piece && !piece->IsShooting() && piece->GameLogic && piece->GameLogic->IsOnBoard(*piece);
}
}  // namespace

bool Bubble::NeedsContact(const engine::Collider2D& a, const engine::Collider2D& b) {
  return !RestsOnBoard(a) || !RestsOnBoard(b);
}

bool Bubble::WakesWhenMoved(const engine::Rigidbody2D& body) {
  const auto* piece = body.Owner().GetComponent<Bubble>();
  return !piece || piece->IsShooting() || !piece->GameLogic || !piece->GameLogic->IsOnBoard(*piece);
}

bool Bubble::IsRestingOffBoard() const { return !shooting && GameLogic && !GameLogic->IsOnBoard(*this); }

void Bubble::ShowExplosionFx(FxPool& /*fxPool*/) {}

void Bubble::Explode() { SetColliderEnabled(false); }

void Bubble::SetColliderEnabled(bool colliderEnabled) {
  if (circleCollider) circleCollider->SetEnabled(colliderEnabled);
}

void Bubble::Shoot(engine::Vector2 dir) {
  SetShooting(true);
  shootDir = engine::Vector3(dir.Normalized());
  SetFixedUpdating(true);
}

void Bubble::Stop(Bubble* touchedBubble) {
  if (!shooting) return;
  SetShooting(false);
  if (GameLogic && touchedBubble) GameLogic->HandleMatches(*this, *touchedBubble);
}

void Bubble::PlaceEffect(ObjectPool* pool) const {
  if (!pool) return;
  engine::GameObject* effect = pool->GetObject();
  effect->GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace KorrinMirthbay
