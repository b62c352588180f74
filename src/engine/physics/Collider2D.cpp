/*
 * Keeps a collider's settings in step with its Box2D fixture. Enabling hands the collider to the
 * PhysicsSystem, and disabling or destroying takes it out. Setters store their value and touch
 * Box2D only while a fixture exists; shape changes go through RefreshShape to the derived class's
 * UpdateShape.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void Collider2D::SetOffset(Vector2 value) {
  if (value == offset) return;
  offset = value;
  RefreshShape();
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger) return;
  isTrigger = value;
  if (!fixture) return;
  fixture->SetSensor(value);  // wakes the body, and a solid shape lets the world wake it too
  if (attachedRigidbody) {
    if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Watch(*attachedRigidbody);
  }
}

Vector2 Collider2D::WorldCenter() const {
  if (fixture) {
    // With a fixture the centre follows the physics body, not the transform.
    b2Vec2 center = fixture->GetBody()->GetWorldPoint(b2Vec2(appliedCenter.x, appliedCenter.y));
    return {center.x, center.y};
  }
  return GetTransform().TransformPoint(Vector3(offset)).XY();
}

// Without a fixture no point overlaps.
bool Collider2D::OverlapPoint(Vector2 point) const { return fixture && fixture->TestPoint(b2Vec2(point.x, point.y)); }

void Collider2D::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Add(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Remove(*this);
}

void Collider2D::OnDestroy() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Remove(*this);
}

void Collider2D::RefreshShape() {
  if (!fixture) return;
  // Offset (1, 0) at scale 2 gives (2, 0) in body space. It is stored because WorldCenter reads it
  // too.
  appliedCenter = offset * appliedScale;
  UpdateShape(*fixture, appliedCenter, appliedScale);
  // Moving the body onto itself refreshes its bounds in the broad phase.
  b2Body* body = fixture->GetBody();
  body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace engine
