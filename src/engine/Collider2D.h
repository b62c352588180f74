#pragma once
// Base of the 2D collision shapes. A collider lives in the physics world while it is enabled
// and its object is active. With a Rigidbody2D on the same object it is a shape of that body;
// without one it has a static body of its own that follows the object's transform (objects are
// moved by tweens), synchronised before every physics step.
//
// A trigger reports overlaps (OnTriggerEnter2D on every component of both objects, after the
// physics step) and pushes nothing. Switching a collider off removes it from the world at once:
// no contacts, no ray hits; its body (and the body's gravity) keeps going.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
public:
  Vector2 Offset() const { return offset; }
  void SetOffset(Vector2 value);
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);

  // The body this collider is a shape of, if it is attached to one.
  Rigidbody2D* AttachedRigidbody() const { return attachedRigidbody; }
  // In the world now: enabled, object active, and a physics system to hold it.
  bool IsInWorld() const { return fixture != nullptr; }
  // World position of the shape's centre (offset and scale applied).
  Vector2 WorldCenter() const;
  // Whether a world point lies inside the shape; false while out of the world.
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "Collider2D"; }
  std::uint8_t PlacementFollowerOf() const override { return kCollider; }

protected:
  // Makes the Box2D fixture for this shape on body, centred at center (body space), scaled.
  virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vector2 center, float scale) = 0;
  // Applies a new centre or scale to the existing fixture's shape.
  virtual void UpdateShape(b2Fixture& shape, Vector2 center, float scale) = 0;
  // Applies a changed size or offset to the shape in the world, keeping its contacts.
  void RefreshShape();

private:
  friend class PhysicsSystem;
  Vector2 offset{};
  bool isTrigger = false;
  // Handles into the Box2D world, which owns them; null while out of the world.
  b2Fixture* fixture = nullptr;
  b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
  Rigidbody2D* attachedRigidbody = nullptr;
  float appliedScale = 1.0f;
  Vector2 appliedCenter{};      // shape centre in body space, offset × scale
  std::size_t systemIndex = 0;  // slot in the physics system's list of colliders
  bool syncQueued = false;      // listed to be matched with its moved transform
};

}  // namespace engine
