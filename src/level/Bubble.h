#pragma once
// Base of every board piece and shot bubble: its slot on the board, its flight when shot, its
// contacts, and the overridable handlers of the piece kinds. A piece is a pooled scene object
// with a circular trigger and a sprite (on itself or its first child); its activation and
// deactivation handlers reset everything a level may change.
#include <cassert>
#include <cstdint>
#include <optional>

#include "core/BubbleTypes.h"
#include "engine/platform/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace KorrinMirthbay {

class FxPool;
class IBubbleBoard;
class ObjectPool;

class Bubble : public engine::Component {
public:
  static constexpr float DefaultSpeed = 14.0f;

  // The piece's slot on the board; whoever places or moves it sets both. A pooled piece keeps
  // the slot of its last placement, so "on the board" means the slot holds this very piece.
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  // The match engine a landing is handed to, as the piece sees it; set by whoever hands the
  // piece out.
  IBubbleBoard* GameLogic = nullptr;
  // Flight speed, world units per second.
  float Speed = DefaultSpeed;
  // Set once the piece has touched another piece; the top boundary ignores such pieces.
  bool CollidingWithAnotherBubble = false;
  // Guard of the match engine so that a piece is destroyed once.
  bool IsBeingDestroyed = false;

  // The colour this piece matches and connects by: colour bubbles answer their Type, every
  // other piece none. The board queries rely on it.
  virtual std::optional<ColorBubbleType> MatchColor() const { return std::nullopt; }
  // What this piece is; see PieceAs for the cast that goes with it.
  virtual PieceKind Kind() const = 0;
  // The tile code a level text writes for this piece as it is now, cover included; 0 for the
  // pieces no level text holds (the energy bubble, bought boosters).
  virtual std::int32_t TileCode() const { return 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Flight: moves the piece and turns it back at the screen's side edges.
  void FixedUpdate() override;
  // Contact with another piece: the one in flight stops against the one it touched.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // The physics world's pair filter: two pieces resting on the board never need a contact (only
  // a shot stops against a piece), so the neighbours of a big board cost the world nothing.
  static bool NeedsContact(const engine::Collider2D& a, const engine::Collider2D& b);
  // The physics world's wake filter: a piece resting on the board stays asleep when a scroll
  // moves it, since every contact it can make is with something awake (a shot, a falling piece).
  static bool WakesWhenMoved(const engine::Rigidbody2D& body);

  // Iron blockers answer false; every other piece can be destroyed.
  virtual bool CanBeDestroyed() const { return true; }
  // The particle effect of this kind, placed where the piece is; none for the base.
  virtual void ShowExplosionFx(FxPool& fxPool);

  // Switches the collider off (the piece starts to pop).
  void Explode();
  void SetColliderEnabled(bool colliderEnabled);
  // Starts the flight along dir (normalised, z 0).
  void Shoot(engine::Vector2 dir);
  // Ends a flight against touchedBubble and hands the landing to the match engine; nothing
  // when not in flight.
  void Stop(Bubble* touchedBubble);
  // Ends a flight without any resolution.
  void ForceStop() { SetShooting(false); }
  // Negates the horizontal part of the flight direction.
  void ReverseDirection() { shootDir.x = -shootDir.x; }

  bool IsShooting() const { return shooting; }
  // Whether any piece of a live object (active, not being destroyed) is in flight: a look at
  // the few pieces shot, not at every component.
  static bool AnyInFlight();
  // Grows with every activation, so that a timed step can tell that the piece it was meant for
  // has since gone back to its pool and been handed out again.
  std::uint32_t ActivationCount() const { return activationCount; }
  engine::Vector3 ShootDir() const { return shootDir; }
  engine::SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer; }
  engine::CircleCollider2D* GetCollider() const { return circleCollider; }
  const engine::SpritePtr& OriginalSprite() const { return originalSprite; }

  const char* TypeName() const override { return "Bubble"; }

protected:
  engine::Vector3 shootDir{};
  bool shooting = false;
  // Keeps the list of pieces in flight in step with the flag.
  void SetShooting(bool value);
  engine::CircleCollider2D* circleCollider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SpritePtr originalSprite;
  engine::Camera* mainCamera = nullptr;
  std::uint32_t activationCount = 0;
  std::size_t flightSlot = 0;  // place in the list of pieces in flight while shooting

  // Takes an effect from pool (when there is one) and puts it at the piece's position.
  void PlaceEffect(ObjectPool* pool) const;

private:
  // Not in flight and not held by the board: in the player's hand, or already taken off.
  bool IsRestingOffBoard() const;
  // True unless the piece pokes out of the screen's left or right edge.
  bool IsInsideScreenWidth() const;
};

// The piece as the class its kind names, or nullptr when it is of another kind. A static cast in
// release builds; debug builds check it against the dynamic type.
template <class T>
T* PieceAs(Bubble* piece) {
  if (!piece || !T::IsKind(piece->Kind())) return nullptr;
  assert(dynamic_cast<T*>(piece) == static_cast<T*>(piece));
  return static_cast<T*>(piece);
}

template <class T>
const T* PieceAs(const Bubble* piece) {
  if (!piece || !T::IsKind(piece->Kind())) return nullptr;
  assert(dynamic_cast<const T*>(piece) == static_cast<const T*>(piece));
  return static_cast<const T*>(piece);
}

}  // namespace KorrinMirthbay
