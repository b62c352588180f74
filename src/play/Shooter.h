#pragma once
// Follows a press that starts above the held bubble, computes the aim and its angle, casts
// the aim ray, lays out the aim indicator and, on release, asks the queue to launch.
#include <string>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "play/ShotPath.h"

namespace engine {
class Camera;
class CircleCollider2D;
class RectTransform;
class Transform;
}  // namespace engine

namespace KorrinMirthbay {

class GameScreen;
class PlayerBubbles;

class Shooter : public engine::Component {
public:
  static constexpr int DefaultMaxDots = 0;
  static constexpr int SuperAimMaxDots = 17;
  static constexpr float DotGap = 0.32f;
  // Seconds the dots take to fade in or out.
  static constexpr float DotFadeSeconds = 1.0f;

  // Every collaborator in one aggregate, so that a scene wires the aim in one place; Start
  // reports in the log the ones a scene forgot.
  struct References {
    KorrinMirthbay::GameScreen* GameScreen = nullptr;
    KorrinMirthbay::PlayerBubbles* PlayerBubbles = nullptr;
    engine::RectTransform* PrimaryBubblePivot = nullptr;
    engine::GameObject* PartilceEffects = nullptr;
    engine::Transform* ShootParticles1 = nullptr;
    engine::Transform* ShootParticles2 = nullptr;
  };
  void Wire(const References& references);
  // The names of the collaborators not wired yet, in field order; empty when complete.
  std::vector<std::string> MissingReferences() const;

  engine::Template DotTemplate;
  // Collaborators, wired when the scene is built.
  KorrinMirthbay::GameScreen* GameScreen = nullptr;
  KorrinMirthbay::PlayerBubbles* PlayerBubbles = nullptr;
  engine::RectTransform* PrimaryBubblePivot = nullptr;
  float MaxAngle = 30.0f;
  engine::GameObject* PartilceEffects = nullptr;
  engine::Transform* shootParticles1 = nullptr;
  engine::Transform* shootParticles2 = nullptr;

  void Start() override;
  void Update() override;

  void HandleTouchMove(engine::Vector2 touch);
  void HandleTouchUp();
  void HandleTouchDown() { isUserPressing = true; }
  void ShowDots();
  void HideDots();
  void OrientDots();
  void SetAngle(float angle);
  void CreateDots(int numDots);
  void ApplySuperAim();
  bool IsSuperAimEnabled() const { return isSuperAimEnabled; }
  void SetInputEnabled(bool inputEnabled) { isInputEnabled = inputEnabled; }
  void Initialize(float height) { tileHeight = height; }

  // The unsigned angle in degrees between (1, 0) and dir; 0 for a zero direction.
  static float AimAngle(engine::Vector2 dir);
  // Outside the dead zone next to the horizontal: both bounds excluded.
  bool IsAimAngleValid(float angle) const { return angle > MaxAngle && angle < 180.0f - MaxAngle; }

  // Read-only views for the scene's tests and the headless player.
  bool IsInputEnabled() const { return isInputEnabled; }
  bool IsMouseDown() const { return isMouseDown; }
  bool DotsHidden() const { return dotsHidden; }
  bool HitDetected() const { return hitDetected; }
  engine::Vector2 HitPoint() const { return hitPoint; }
  engine::Vector2 ShootDir() const { return shootDir; }
  const std::vector<engine::GameObject*>& Dots() const { return dots; }
  float TileHeight() const { return tileHeight; }
  const char* TypeName() const override { return "Shooter"; }

private:
  void CastAimRay(engine::Vector2 dir);
  // The flight the held bubble would make along the current aim, and what would stop it.
  ShotPath::Flight FlightOfHeldBubble() const;
  std::vector<ShotPath::Circle> FlightStops() const;
  static float WorldRadius(const engine::CircleCollider2D& collider);
  void FadeDots(float alpha);
  void SetDotAlpha(engine::GameObject* dot, float alpha);
  float PointerWorldY(engine::Vector2 screen) const;

  engine::Camera* mainCamera = nullptr;
  bool isMouseDown = false;
  bool dotsHidden = false;
  bool hitDetected = false;
  engine::Vector2 hitPoint{};
  engine::Vector2 shootDir{};
  std::vector<engine::GameObject*> dots;
  bool isInputEnabled = false;
  bool isUserPressing = false;
  float tileHeight = 0.598f;
  bool isSuperAimEnabled = false;
};

}  // namespace KorrinMirthbay
