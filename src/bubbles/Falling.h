#pragma once
// Throws a piece that the match engine has cut loose off the board: a leap sideways and up,
// strong gravity, a fade, and back to its pool two seconds later.
#include "engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace KorrinMirthbay {

class Falling : public engine::Component {
public:
  // Seconds from the start of a fall until the piece goes back to its pool.
  static constexpr float ReturnDelay = 2.0f;

  void Awake() override;
  // Makes the piece solid and opaque again.
  void OnEnable() override;
  // Adds the extra gravity while falling.
  void FixedUpdate() override;

  void OnDestroy() override;

  void Fall();
  bool IsFalling() const { return falling; }
  // Whether any piece of a live object (active, not being destroyed) is falling: a look at the
  // pieces that fell, not at every component.
  static bool AnyFalling();

  const char* TypeName() const override { return "Falling"; }

private:
  engine::Routine ReturnAfterFall();
  // Keeps the list of falling pieces in step with the flag.
  void SetFalling(bool value);

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::CircleCollider2D* circleCollider = nullptr;
  engine::Rigidbody2D* body = nullptr;
  bool falling = false;
  std::size_t fallingSlot = 0;  // place in the list of falling pieces while falling
};

}  // namespace KorrinMirthbay
