#pragma once
// Placement of a game object: local position, rotation about z (degrees) and scale,
// relative to the parent. World values are derived by walking up the parents.
#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}

  GameObject& Owner() const { return *owner; }
  Transform* Parent() const;

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 p) { localPosition = p; }
  float LocalRotation() const { return localRotation; }
  void SetLocalRotation(float degrees) { localRotation = degrees; }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 s) { localScale = s; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 LossyScale() const;

  // Local point of this transform to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

private:
  GameObject* owner;
  Vector3 localPosition{};
  float localRotation = 0.0f;
  Vector3 localScale{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
