#include "play/Shooter.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "play/CanvasUtils.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"

namespace KorrinMirthbay {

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
  mainCamera = engine::Camera::Main();
  if (PartilceEffects) PartilceEffects->SetActive(false);
  // The indicator starts hidden, so the first valid aim shows it (and its particles).
  dotsHidden = true;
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
    if (pointerY >= pivotY) isUserPressing = isMouseDown = true;
    return;
  }
  if (pointer.up) {
    isMouseDown = false;
    HandleTouchUp();
    return;
  }
  if (!isMouseDown) return;
  if (pointerY < pivotY) {
    isMouseDown = false;
    HideDots();
    return;
  }
  HandleTouchMove(position);
}

float Shooter::AimAngle(engine::Vector2 dir) {
  float lengths = dir.Magnitude();
  if (lengths < 1e-15f) return 0.0f;
  float c = std::clamp(dir.x / lengths, -1.0f, 1.0f);
  return std::acos(c) * engine::math::kRad2Deg;
}

void Shooter::HandleTouchMove(engine::Vector2 touch) {
  if (!isUserPressing) return;
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (!mainCamera) return;
  engine::Vector3 v = mainCamera->ScreenToWorldPoint({touch.x, touch.y, 0.0f}) - GetTransform().Position();
  float length = v.Magnitude();
  engine::Vector3 dir3 = length > 1e-12f ? v / length : engine::Vector3{};
  engine::Vector2 dir{dir3.x, dir3.y};
  float angle = AimAngle(dir);
  if (IsAimAngleValid(angle)) {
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
  if (hit && engine::LayerMask::Contains(mask, hit.Layer())) {
    hitDetected = true;
    hitPoint = hit.point;
    shootDir = dir;
  }
}

void Shooter::SetAngle(float angle) {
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

void Shooter::CreateDots(int numDots) {
  if (!DotTemplate.Build) return;
  for (int i = 0; i < numDots; ++i) {
    engine::GameObject* dot = engine::GameObject::Instantiate(DotTemplate, &Owner(), false);
    dot->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    dots.push_back(dot);
    SetDotAlpha(dot, std::min(i * 0.2f, 1.0f));
  }
}

void Shooter::OrientDots() {
  if (dots.empty() || !mainCamera) return;
  float leftX = mainCamera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
  float rightX =
      mainCamera->ScreenToWorldPoint({static_cast<float>(engine::Engine::Current().ScreenWidth()), 0.0f, 0.0f}).x;
  engine::Vector2 n = shootDir.Normalized();
  std::size_t i = 0;
  float wall = 0.0f;
  bool bounced = false;
  for (; i < dots.size(); ++i) {
    float k = static_cast<float>(i + 5);
    engine::Vector3 p{n.x * k * DotGap, n.y * k * DotGap, 0.0f};
    dots[i]->GetTransform().SetLocalPosition(p);
    if (p.x <= leftX) {
      wall = -rightX;
      bounced = true;
      break;
    }
    if (p.x >= rightX) {
      wall = rightX;
      bounced = true;
      break;
    }
  }
  if (!bounced) return;
  // Beyond the first wall the line is mirrored, lowered by half a tile and fades in again.
  for (int j = 1; i < dots.size(); ++i, ++j) {
    float k = static_cast<float>(i + 5);
    dots[i]->GetTransform().SetLocalPosition(
        {2.0f * wall - n.x * k * DotGap, n.y * k * DotGap - 0.5f * tileHeight, 0.0f});
    SetDotAlpha(dots[i], std::min(j * 0.2f, 1.0f));
  }
}

void Shooter::HandleTouchUp() {
  isUserPressing = false;
  if (dotsHidden) return;
  if (hitDetected) {
    hitDetected = false;
    if (PlayerBubbles) PlayerBubbles->ShootBubble(shootDir, hitPoint);
  }
  HideDots();
}

void Shooter::ApplySuperAim() {
  for (engine::GameObject* dot : dots) engine::GameObject::Destroy(dot);
  dots.clear();
  CreateDots(SuperAimMaxDots);
  isSuperAimEnabled = true;
}

}  // namespace KorrinMirthbay
