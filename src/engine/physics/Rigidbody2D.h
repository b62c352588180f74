#pragma once
// A 2D physics body for the colliders on the same object. A dynamic body is moved by the
// physics world (velocity, gravity × GravityScale) and writes its position back to the object's
// transform after each step; moving the transform by hand (a pool placing the object, a shot
// advanced in FixedUpdate) carries the body along before the next step. Kinematic and static
// bodies follow the transform. Contacts need a dynamic body on one side of the pair.
//
// Sleeping is off by default. A body allowed to sleep does so after half a second at rest and
// then costs the world nothing; contacts between two sleeping bodies are not updated, but a
// sleeping body still meets every awake one, and a body moved by hand wakes up.
// Settings may be changed at any time outside the physics step; they apply at once.
#include <cstdint>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : bodyType(type) {}

  RigidbodyType2D BodyType() const { return bodyType; }
  void SetBodyType(RigidbodyType2D type);
  // An unsimulated body is out of the world: no movement, no contacts, no ray hits.
  bool Simulated() const { return simulated; }
  void SetSimulated(bool value);

  Vector2 Velocity() const;
  void SetVelocity(Vector2 value);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float value);
  float Mass() const { return mass; }
  void SetMass(float value);
  float LinearDrag() const { return linearDrag; }
  void SetLinearDrag(float value);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float value);
  bool FreezeRotation() const { return freezeRotation; }
  void SetFreezeRotation(bool value);
  bool SleepingAllowed() const { return sleepingAllowed; }
  void SetSleepingAllowed(bool value);
  // Continuous collision against static geometry, for fast solid bodies.
  bool ContinuousCollision() const { return continuous; }
  void SetContinuousCollision(bool value);

  // Impulse (mass × velocity change) or force (applied over the next step) through the centre.
  void AddImpulse(Vector2 impulse);
  void AddForce(Vector2 force);
  // Body position in the world: where the physics world has it (the transform's after a step).
  Vector2 Position() const;
  bool IsInWorld() const { return body != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "Rigidbody2D"; }
  std::uint8_t PlacementFollowerOf() const override { return kBody; }

private:
  friend class PhysicsSystem;
  void ApplySettings();
  void ApplyMass();
  // Tells the world that the body may be awake now, so that the next step reads it back.
  void Watch();

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;
  Vector2 velocity{};
  float angularVelocity = 0.0f;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool sleepingAllowed = false;
  bool continuous = false;
  // Handle into the Box2D world, which owns the body; null while out of the world.
  b2Body* body = nullptr;
  Vector2 syncedPosition{};  // transform placement the body was last matched with
  float syncedRotation = 0.0f;
  std::size_t systemIndex = 0;
  bool syncQueued = false;  // listed to be matched with its moved transform
  bool watched = false;     // in the physics system's list of bodies that may move in a step
  std::size_t watchSlot = 0;
};

}  // namespace engine
