#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* parent = owner->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled = Vector3::Scale(local, localScale);
  float radians = localRotation * math::kDeg2Rad;
  float c = std::cos(radians), s = std::sin(radians);
  Vector3 rotated{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
  Vector3 inParent = rotated + localPosition;
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = Parent();
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 d = inParent - localPosition;
  float radians = -localRotation * math::kDeg2Rad;
  float c = std::cos(radians), s = std::sin(radians);
  Vector3 rotated{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
  auto safeDiv = [](float v, float by) { return std::fabs(by) > 1e-8f ? v / by : 0.0f; };
  return {safeDiv(rotated.x, localScale.x), safeDiv(rotated.y, localScale.y), safeDiv(rotated.z, localScale.z)};
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

bool Transform::ChangedSince(std::uint64_t e) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t->stamp > e) return true;
  }
  return false;
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

}  // namespace engine
