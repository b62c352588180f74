/*
 * Turns a held pointer into an aim and its release into a launch. Update filters the pointer and
 * passes moves to HandleTouchMove, which checks the angle, casts the ray and lays out the dots, in
 * that order because the dots are drawn from the hitPoint and shootDir the cast stores.
 * HandleTouchUp hands those same two values to PlayerBubbles. dotsHidden is both the indicator's
 * state and the sign that there is no valid aim, so a release with hidden dots launches nothing.
 * The dots follow a path that ShotPath traces from the held bubble and the board's colliders.
 */
#include "play/Shooter.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "level/Bubble.h"
#include "level/Level.h"
#include "play/CanvasUtils.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/TopBound.h"

namespace KorrinMirthbay {

// Overwrites all six collaborators, nulls included, so a later call with a partial set unwires the
// rest. Call it before Start, which reads these fields for its warning and to switch the particles
// off.
void Shooter::Wire(const References& references) {
  GameScreen = references.GameScreen;
  PlayerBubbles = references.PlayerBubbles;
  PrimaryBubblePivot = references.PrimaryBubblePivot;
  PartilceEffects = references.PartilceEffects;
  shootParticles1 = references.ShootParticles1;
  shootParticles2 = references.ShootParticles2;
}

std::vector<std::string> Shooter::MissingReferences() const {
  std::vector<std::string> missing;
  auto check = [&missing](const void* reference, const char* name) {
    if (!reference) missing.emplace_back(name);
  };
  check(GameScreen, "GameScreen");
  check(PlayerBubbles, "PlayerBubbles");
  check(PrimaryBubblePivot, "PrimaryBubblePivot");
  check(PartilceEffects, "PartilceEffects");
  check(shootParticles1, "ShootParticles1");
  check(shootParticles2, "ShootParticles2");
  return missing;
}

void Shooter::Start() {
  // Every use tolerates a missing collaborator, so aiming goes on; but a scene that forgot one
  // loses part of the aim silently, and the log is where that shows.
  const std::vector<std::string> missing = MissingReferences();
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Warning("Shooter started without " + names);
  }
  // May still be null here; Update and HandleTouchMove look the camera up again when they need it.
  mainCamera = engine::Camera::Main();
  if (PartilceEffects) PartilceEffects->SetActive(false);
  // The indicator starts hidden, so the first valid aim shows it (and its particles).
  dotsHidden = true;
  // DefaultMaxDots is 0, so a plain aim has no dots until ApplySuperAim creates them.
  CreateDots(DefaultMaxDots);
}

float Shooter::PointerWorldY(engine::Vector2 screen) const {
  return mainCamera ? mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).y : screen.y;
}

void Shooter::Update() {
  if (!isInputEnabled || !GameScreen || !GameScreen->CanPlayerShoot()) return;
  if (!mainCamera) mainCamera = engine::Camera::Main();
  float pivotY = PrimaryBubblePivot ? CanvasUtils::CanvasToWorldPoint(*PrimaryBubblePivot, mainCamera).y
                                    : GetTransform().Position().y;
  const engine::PointerState pointer = engine::Input::Pointer();
  const engine::Vector2 position = pointer.position;
  float pointerY = PointerWorldY(position);
  if (pointer.down) {
    // Only a press at or above the pivot's height starts an aim. Update tracks the drag with
    // isMouseDown, while HandleTouchMove checks isUserPressing.
    if (pointerY >= pivotY) isUserPressing = isMouseDown = true;
    return;
  }
  if (pointer.up) {
    isMouseDown = false;
    // Runs even when the press never became an aim; HandleTouchUp then finds the dots hidden and
    // launches nothing.
    HandleTouchUp();
    return;
  }
  if (!isMouseDown) return;
  // Dropping below the pivot cancels the aim. With isMouseDown cleared, moving back up does not
  // resume it; a new press is needed.
  if (pointerY < pivotY) {
    isMouseDown = false;
    HideDots();
    return;
  }
  HandleTouchMove(position);
}

// Takes the arc cosine of the unit vector's x, so (1, 1) gives 45 and (0, 1) gives 90. The sign of
// y is lost: (0, -1) gives 90 as well, so the angle alone cannot tell up from down.
float Shooter::AimAngle(engine::Vector2 dir) {
  float lengths = dir.Magnitude();
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  float c = std::clamp(dir.x / lengths, -1.0f, 1.0f);
  return std::acos(c) * engine::math::kRad2Deg;
}

void Shooter::HandleTouchMove(engine::Vector2 touch) {
  if (!isUserPressing) return;
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (!mainCamera) return;
  engine::Vector3 v = mainCamera->ScreenToWorldPoint({touch.x, touch.y, 0.0f}) - GetTransform().Position();
  // The length includes any z gap between the converted point and the shooter, so dir can be
  // shorter than 1. AimAngle divides by dir's own length, and FlightOfHeldBubble normalises
  // shootDir again.
  float length = v.Magnitude();
  engine::Vector3 dir3 = length > 1e-12f ? v / length : engine::Vector3{};
  engine::Vector2 dir{dir3.x, dir3.y};
  float angle = AimAngle(dir);
  // With MaxAngle at 30, angles strictly between 30 and 150 pass. A zero direction gives 0 and so
  // hides the dots.
  if (IsAimAngleValid(angle)) {
    // Guarded because this runs on each frame of a drag, and ShowDots would restart its one-second
    // fade every time.
    if (dotsHidden) ShowDots();
    CastAimRay(dir);
    SetAngle(angle);
    OrientDots();
  } else {
    HideDots();
  }
}

void Shooter::CastAimRay(engine::Vector2 dir) {
  const int mask = engine::LayerMask::MaskOf(engine::LayerMask::NameToLayer("Wall")) |
                   engine::LayerMask::MaskOf(engine::LayerMask::NameToLayer("Bubble"));
  engine::Vector2 origin = GetTransform().Position().XY();
  // The ray starts inside the held bubble's collider, which the physics world does not report:
  // that collider is the first hit, so the launch leaves from the slot itself.
  if (engine::Collider2D* inside = engine::Physics2D::OverlapPoint(origin, mask)) {
    (void)inside;
    hitDetected = true;
    hitPoint = origin;
    shootDir = dir;
    return;
  }
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, dir);
  // The mask is applied after the cast, so a hit on another layer stores nothing. Point and
  // direction are written together, which keeps a launch on the values of a single ray.
  if (hit && engine::LayerMask::Contains(mask, hit.Layer())) {
    hitDetected = true;
    hitPoint = hit.point;
    shootDir = dir;
  }
}

void Shooter::SetAngle(float angle) {
  // Straight up is 90 as an aim angle and becomes rotation 0; an aim of 45 becomes -45.
  if (shootParticles1) shootParticles1->SetLocalRotation(angle - 90.0f);
  if (shootParticles2) shootParticles2->SetLocalRotation(angle - 90.0f);
  if (PartilceEffects) PartilceEffects->GetTransform().SetPosition(GetTransform().Position());
}

void Shooter::SetDotAlpha(engine::GameObject* dot, float alpha) {
  if (auto* sr = dot->GetComponentInChildren<engine::SpriteRenderer>(true))
    sr->SetColor(sr->GetColor().WithAlpha(alpha));
}

void Shooter::FadeDots(float alpha) {
  for (engine::GameObject* dot : dots) {
    // Ends a fade still running the other way, which would otherwise write the same alpha as the
    // new one.
    engine::Tweens::KillTweensOf(dot);
    if (auto* sr = dot->GetComponentInChildren<engine::SpriteRenderer>(true))
      engine::Tweens::DOFade(*sr, alpha, DotFadeSeconds);
  }
}

void Shooter::ShowDots() {
  dotsHidden = false;
  FadeDots(1.0f);
  if (PartilceEffects) PartilceEffects->SetActive(true);
}

void Shooter::HideDots() {
  dotsHidden = true;
  FadeDots(0.0f);
  if (PartilceEffects) PartilceEffects->SetActive(false);
}

// Appends to dots, so a caller that wants a fresh set must clear the list first. The dots become
// children of the shooter, which lets OrientDots place them by local offsets.
void Shooter::CreateDots(int numDots) {
  if (!DotTemplate.Build) return;
  for (int i = 0; i < numDots; ++i) {
    engine::GameObject* dot = engine::GameObject::Instantiate(DotTemplate, &Owner(), false);
    dot->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    dots.push_back(dot);
    // Opacity climbs by 0.2 a dot: 0, 0.2, 0.4 and so on, full from the sixth.
    SetDotAlpha(dot, std::min(i * 0.2f, 1.0f));
  }
}

// Relies on OrientDots having checked mainCamera. Without a held bubble the flight starts at the
// shooter with the default speed and no size, so Trace still gets a step to work with.
ShotPath::Flight Shooter::FlightOfHeldBubble() const {
  ShotPath::Flight flight;
  const engine::Vector2 shooterAt = GetTransform().Position().XY();
  flight.Origin = shooterAt;
  flight.Direction = shootDir.Normalized();
  flight.StepDistance = Bubble::DefaultSpeed * engine::Time::FixedDeltaTime();
  const engine::Engine& eng = engine::Engine::Current();
  // The screen's left and right edges in world units, the sides at which Trace turns the shot.
  flight.LeftX = mainCamera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
  flight.RightX = mainCamera->ScreenToWorldPoint({static_cast<float>(eng.ScreenWidth()), 0.0f, 0.0f}).x;
  engine::GameObject* held = PlayerBubbles ? PlayerBubbles->CurrentBubble() : nullptr;
  const Bubble* bubble = held ? held->GetComponent<Bubble>() : nullptr;
  if (!bubble) return flight;
  // The launch puts the held bubble at the aim ray's height, where its flight begins.
  flight.Origin = {held->GetTransform().Position().x, hitDetected ? hitPoint.y : shooterAt.y};
  // The distance covered in one physics step: a speed of 10 with a step of 0.02 would give 0.2.
  flight.StepDistance = bubble->Speed * engine::Time::FixedDeltaTime();
  if (const engine::SpriteRenderer* sprite = bubble->GetSpriteRenderer())
    flight.HalfWidth = sprite->Bounds().width * 0.5f;
  if (const engine::CircleCollider2D* collider = bubble->GetCollider()) flight.ShotRadius = WorldRadius(*collider);
  return flight;
}

// The larger axis scale decides: a radius of 0.3 under a scale of (1, -2) gives 0.6. The absolute
// values keep a mirrored object from yielding a negative radius.
float Shooter::WorldRadius(const engine::CircleCollider2D& collider) {
  const engine::Vector3 scale = collider.GetTransform().LossyScale();
  return collider.Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

// Gathered anew for each layout, so the trace sees the board as it stands. Without a GameScreen
// the list is empty and Trace runs to its step limit.
std::vector<ShotPath::Circle> Shooter::FlightStops() const {
  std::vector<ShotPath::Circle> stops;
  const Level* level = GameScreen ? GameScreen->GetLevel() : nullptr;
  if (level) {
    for (const auto& row : level->Tiles) {
      for (const Bubble* piece : row) {
        const engine::CircleCollider2D* collider = piece ? piece->GetCollider() : nullptr;
        if (collider && collider->IsInWorld()) stops.push_back({collider->WorldCenter(), WorldRadius(*collider)});
      }
    }
  }
  // The strip above the top row, which stops a shot that meets no piece.
  if (const engine::GameObject* line = GameScreen ? GameScreen->TopLine() : nullptr) {
    std::vector<TopBound*> bounds;
    line->GetComponentsInChildren<TopBound>(bounds);
    for (const TopBound* bound : bounds) {
      const auto* collider = bound->Owner().GetComponent<engine::CircleCollider2D>();
      if (collider && collider->IsInWorld()) stops.push_back({collider->WorldCenter(), WorldRadius(*collider)});
    }
  }
  return stops;
}

void Shooter::OrientDots() {
  if (dots.empty() || !mainCamera) return;
  // The dots lie along the path the shot will fly, from five gaps out, and end where it stops.
  const std::vector<engine::Vector2> path = ShotPath::Trace(FlightOfHeldBubble(), FlightStops());
  const engine::Vector2 shooterAt = GetTransform().Position().XY();
  int afterTurn = 0;
  // legsPassed is the leg the current dot lies on, and travelled is the length of the legs before
  // it. Distances only grow, so both carry over from dot to dot. With legs of 2 and 3, the dot at
  // 2.24 is the first past the turn: travelled becomes 2, legsPassed 2, and its opacity is 0.2,
  // the next dot's 0.4.
  std::size_t legsPassed = 1;
  float travelled = 0.0f;
  for (std::size_t i = 0; i < dots.size(); ++i) {
    // With a gap of 0.32 the first dot sits 1.6 along the path and the seventeenth 6.72.
    const float s = static_cast<float>(i + 5) * DotGap;
    bool beyondEnd = false;
    const engine::Vector2 at = ShotPath::PointAt(path, s, beyondEnd);
    // Set both ways on each pass, so a dot switched off by a short path returns when the path
    // grows.
    dots[i]->SetActive(!beyondEnd);
    if (beyondEnd) continue;
    const engine::Vector2 local = at - shooterAt;
    dots[i]->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
    // Past a turn at a side the line fades in again, so the turn reads as a turn.
    while (legsPassed + 1 < path.size() && travelled + (path[legsPassed] - path[legsPassed - 1]).Magnitude() < s) {
      travelled += (path[legsPassed] - path[legsPassed - 1]).Magnitude();
      ++legsPassed;
      afterTurn = 0;
    }
    if (legsPassed > 1) SetDotAlpha(dots[i], std::min(static_cast<float>(++afterTurn) * 0.2f, 1.0f));
  }
}

void Shooter::HandleTouchUp() {
  isUserPressing = false;
  if (dotsHidden) return;
  if (hitDetected) {
    // Cleared before the launch, so one detected hit serves one shot.
    hitDetected = false;
    if (PlayerBubbles) PlayerBubbles->ShootBubble(shootDir, hitPoint);
  }
  HideDots();
}

void Shooter::ApplySuperAim() {
  // Destroying and clearing go together: CreateDots appends, and pointers to destroyed dots must
  // not stay in the list.
  for (engine::GameObject* dot : dots) engine::GameObject::Destroy(dot);
  dots.clear();
  CreateDots(SuperAimMaxDots);
  isSuperAimEnabled = true;
}

}  // namespace KorrinMirthbay
