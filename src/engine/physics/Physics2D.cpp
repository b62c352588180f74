/*
 * Answers ray and point queries against the Box2D world and passes gravity through to the physics
 * system. Each query finds the running system, brings bodies up to date with their transforms,
 * then lets Box2D feed candidate fixtures to a callback that filters them and keeps the best. With
 * no system or with non-finite input, queries come back empty.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The fixture's user data holds the Collider2D pointer stored when PhysicsSystem made the fixture;
// both callbacks cast it back the same way.
bool Accepts(b2Fixture* fixture, int layerMask) {
  const auto* c = reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
  return c && c->IsInWorld() && !c->Owner().IsDestroyed() && LayerMask::Contains(layerMask, c->Owner().Layer());
}

// Box2D reports ray hits in no particular order; returning the fraction clips the ray so that
// only nearer hits follow, and the nearest is kept.
class NearestRayHit : public b2RayCastCallback {
public:
  explicit NearestRayHit(int mask) : layerMask(mask) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Accepts(fixture, layerMask)) return -1.0f;  // skip it, keep the ray as it is
    // best.fraction starts at 0, so the first hit has to be taken without comparing.
    if (!hit || fraction < best.fraction) {
      hit = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      best.point = {point.x, point.y};
      best.normal = {normal.x, normal.y};
      best.fraction = fraction;
    }
    return fraction;
  }

  Collider2D* hit = nullptr;
  RaycastHit2D best;

private:
  int layerMask;
};

// Collects the colliders whose shape contains the point; keeps the one centred nearest.
class NearestContainingCollider : public b2QueryCallback {
public:
  NearestContainingCollider(b2Vec2 p, int mask) : point(p), layerMask(mask) {}

  bool ReportFixture(b2Fixture* fixture) override {
    // Returning true continues the query, so a rejected fixture does not hide others. The query
    // matches bounding boxes only; TestPoint checks the real shape.
    if (!Accepts(fixture, layerMask) || !fixture->TestPoint(point)) return true;
    auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // Squared distance orders the centres just as well and saves a square root.
    float d = (c->WorldCenter() - Vector2(point.x, point.y)).SqrMagnitude();
    if (!found || d < bestDistance) {
      found = c;
      bestDistance = d;
    }
    return true;
  }

  Collider2D* found = nullptr;

private:
  b2Vec2 point;
  int layerMask;
  // Means nothing until found is set.
  float bestDistance = 0.0f;
};
}  // namespace

GameObject* RaycastHit2D::Object() const { return collider ? &collider->Owner() : nullptr; }

int RaycastHit2D::Layer() const { return collider ? collider->Owner().Layer() : -1; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  PhysicsSystem* physics = PhysicsSystem::Find();
  if (!physics || !IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) return {};
  physics->SyncTransforms();
  // Compares the squared length, so directions shorter than about 1e-6 count as zero. This comes
  // before the distance check, so distance plays no part in a point query, and normal, distance
  // and fraction stay zero.
  if (direction.SqrMagnitude() < 1e-12f) {
    RaycastHit2D hit;
    hit.collider = OverlapPoint(origin, layerMask);
    hit.point = origin;
    return hit;
  }
  if (!(distance > 0.0f)) return {};
  // Turns the default infinite distance into a finite one; otherwise the end point would not be
  // finite.
  float length = std::min(distance, kMaxRayDistance);
  Vector2 end = origin + direction.Normalized() * length;
  NearestRayHit callback(layerMask);
  physics->World().RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!callback.hit) return {};
  RaycastHit2D hit = callback.best;
  hit.collider = callback.hit;
  // The direction was normalised, so its length does not matter: a ray cut to 10 units and hit at
  // fraction 0.25 gives 2.5.
  hit.distance = hit.fraction * length;
  return hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  PhysicsSystem* physics = PhysicsSystem::Find();
  if (!physics || !IsFinite(point)) return nullptr;
  physics->SyncTransforms();
  b2Vec2 p(point.x, point.y);
  NearestContainingCollider callback(p, layerMask);
  b2AABB box;
  // A tiny box around the point is enough to gather candidates, since the callback tests the exact
  // point.
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  physics->World().QueryAABB(&callback, box);
  return callback.found;
}

Vector2 Physics2D::Gravity() {
  PhysicsSystem* physics = PhysicsSystem::Find();
  return physics ? physics->Gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 gravity) {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->SetGravity(gravity);
}

}  // namespace engine
