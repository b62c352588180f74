/*
 * Keeps the settings of a 2D body and forwards them to a Box2D body while one exists. A setter
 * stores its value first, so a component can be configured before it has a body, and ApplySettings
 * later pushes the stored settings in one go. The velocity and position getters ask Box2D when
 * there is a body and otherwise return the stored fields. Enabling and disabling go through
 * PhysicsSystem, which Watch also tells about a body that may move.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2DTypes.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  if (!body) return;
  // SetType makes Box2D recompute the mass from the shapes, so ApplySettings has to follow it to
  // put the chosen mass back.
  body->SetType(ToBox2D(type));
  ApplySettings();
}

void Rigidbody2D::SetSimulated(bool value) {
  simulated = value;
  if (body) body->SetEnabled(value);
  Watch();
}

Vector2 Rigidbody2D::Velocity() const {
  if (!body) return velocity;
  b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 value) {
  velocity = value;
  if (body) body->SetLinearVelocity(b2Vec2(value.x, value.y));
  Watch();
}

float Rigidbody2D::AngularVelocity() const {
  return body ? body->GetAngularVelocity() * math::kRad2Deg : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity = degreesPerSecond;
  // Box2D works in radians per second: 180 is stored as 180 but passed on as about 3.14.
  if (body) body->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
  Watch();
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale = value;
  if (body) body->SetGravityScale(value);
  Watch();
}

void Rigidbody2D::SetMass(float value) {
  // Zero and negative values become 0.0001, so AddImpulse can divide by the mass.
  mass = std::max(value, 0.0001f);
  ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float value) {
  linearDrag = std::max(value, 0.0f);
  if (body) body->SetLinearDamping(linearDrag);
  Watch();
}

void Rigidbody2D::SetAngularDrag(float value) {
  angularDrag = std::max(value, 0.0f);
  if (body) body->SetAngularDamping(angularDrag);
  Watch();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  freezeRotation = value;
  if (body) body->SetFixedRotation(value);
  Watch();
}

void Rigidbody2D::SetSleepingAllowed(bool value) {
  sleepingAllowed = value;
  if (body) body->SetSleepingAllowed(value);
  Watch();
}

void Rigidbody2D::SetContinuousCollision(bool value) {
  continuous = value;
  if (body) body->SetBullet(value);
  Watch();
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
  if (body) {
    body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    Watch();
  } else if (bodyType == RigidbodyType2D::Dynamic) {
    // Without a body the velocity change is worked out here: mass 2 and impulse (4, 0) add (2, 0).
    // Box2D ignores impulses on bodies that are not dynamic, hence the same condition.
    velocity += impulse / mass;
  }
}

void Rigidbody2D::AddForce(Vector2 force) {
  // A force has no stored counterpart, so without a body it is dropped.
  if (body) body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  Watch();
}

Vector2 Rigidbody2D::Position() const {
  if (!body) return syncedPosition;
  b2Vec2 p = body->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Remove(*this);
}

void Rigidbody2D::OnDestroy() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Remove(*this);
}

void Rigidbody2D::ApplySettings() {
  if (!body) return;
  body->SetGravityScale(gravityScale);
  body->SetLinearDamping(linearDrag);
  body->SetAngularDamping(angularDrag);
  body->SetFixedRotation(freezeRotation);
  body->SetSleepingAllowed(sleepingAllowed);
  body->SetBullet(continuous);
  body->SetAwake(true);
  Watch();
  // Must come after SetFixedRotation, which can recompute the mass from the shapes.
  ApplyMass();
}

void Rigidbody2D::Watch() {
  if (watched || !body) return;
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Watch(*this);
}

void Rigidbody2D::ApplyMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from shape areas; the game sets a body's mass directly instead.
  b2MassData data;
  body->GetMassData(&data);
  // Rotational inertia grows in proportion to mass, so both are scaled alike: a current mass of 4
  // and a chosen mass of 2 give 0.5 and halve the inertia. A current mass of zero gives factor 0
  // instead of a division by zero.
  float factor = data.mass > 0.0f ? mass / data.mass : 0.0f;
  data.I *= factor;
  data.mass = mass;
  body->SetMassData(&data);
}

}  // namespace engine
