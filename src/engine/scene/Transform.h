#pragma once
// Placement of a game object: local position, rotation about z (degrees) and scale,
// relative to the parent. World values are derived by walking up the parents.
#include <cstdint>

#include "engine/platform/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}

  GameObject& Owner() const { return *owner; }
  Transform* Parent() const;

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 p) {
    if (!(p == localPosition)) Touch();
    localPosition = p;
  }
  float LocalRotation() const { return localRotation; }
  void SetLocalRotation(float degrees) {
    if (!(degrees == localRotation)) Touch();
    localRotation = degrees;
  }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 s) {
    if (!(s == localScale)) Touch();
    localScale = s;
  }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 LossyScale() const;

  // Local point of this transform to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

  // Change tracking, so that caches of world placement (renderer bounds, physics bodies) are
  // only refreshed when something moved: every change of a transform takes the next value of
  // one counter. Epoch() is the latest value handed out; ChangedSince(e) is true when this
  // transform or one of its parents changed after e.
  static std::uint64_t Epoch() { return epoch; }
  bool ChangedSince(std::uint64_t e) const;
  // Marks the transform changed without a new value (its parent changed, for instance).
  void Touch() { stamp = ++epoch; }

private:
  GameObject* owner;
  Vector3 localPosition{};
  float localRotation = 0.0f;
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  std::uint64_t stamp = ++epoch;
  static inline std::uint64_t epoch = 0;
};

}  // namespace engine
