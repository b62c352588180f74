#pragma once
// A circle collider: radius in the object's local units (scaled by the larger of the
// transform's x and y scale), centred at the collider's offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radiusValue, bool trigger = false);

  float Radius() const { return radius; }
  void SetRadius(float value);

  const char* TypeName() const override { return "CircleCollider2D"; }

protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vector2 center, float scale) override;
  void UpdateShape(b2Fixture& shape, Vector2 center, float scale) override;

private:
  float radius = 0.5f;
};

}  // namespace engine
