/*
 * Supplies the circle shape for Collider2D, building its fixture and later changing that shape in
 * place. The radius is kept unscaled and never negative; the scale comes in only when the shape is
 * written.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

CircleCollider2D::CircleCollider2D(float radiusValue, bool trigger) : radius(std::max(radiusValue, 0.0f)) {
  SetIsTrigger(trigger);
}

void CircleCollider2D::SetRadius(float value) {
  value = std::max(value, 0.0f);
  if (value == radius) return;
  radius = value;
  RefreshShape();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vector2 center, float scale) {
  b2CircleShape shape;
  shape.m_p.Set(center.x, center.y);
  // Box2D needs a positive radius; a zero circle still answers point queries at its centre.
  shape.m_radius = std::max(radius * scale, b2_linearSlop * 0.01f);
  // Box2D copies the shape in CreateFixture, so the local one need not outlive this call.
  def.shape = &shape;
  return body.CreateFixture(&def);
}

void CircleCollider2D::UpdateShape(b2Fixture& fixtureToUpdate, Vector2 center, float scale) {
  // The cast holds because CreateFixture above makes only circles.
  auto* shape = static_cast<b2CircleShape*>(fixtureToUpdate.GetShape());
  shape->m_p.Set(center.x, center.y);
  shape->m_radius = std::max(radius * scale, b2_linearSlop * 0.01f);
}

}  // namespace engine
