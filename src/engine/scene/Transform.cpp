/*
 * Converts between local and world placement by walking the parent chain, and keeps a list of
 * changed transforms for each follower. Queue enters a transform in a follower's list at most once
 * until TakeChanged hands that list over. The queued bits, slots and hole counts must agree with
 * the shared lists, because the destructor uses them to blank its entries without a search.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

Transform::~Transform() {
  // A destroyed transform leaves a hole in the lists it is queued in.
  for (std::size_t f = 0; f < kFollowers; ++f) {
    if ((queued & (1u << f)) == 0) continue;
    changed[f][queueSlot[f]] = nullptr;
    ++holes[f];
  }
}

void Transform::Compact(std::size_t f) {
  // A follower that never reads its list (no physics in a test, say) must not let it grow
  // with every object made and destroyed.
  std::vector<Transform*>& list = changed[f];
  std::size_t kept = 0;
  for (Transform* t : list) {
    if (!t) continue;
    // The slot must follow its entry, or a later destructor would blank another transform's.
    t->queueSlot[f] = static_cast<std::uint32_t>(kept);
    list[kept++] = t;
  }
  list.resize(kept);
  holes[f] = 0;
}

void Transform::Queue() {
  for (std::size_t f = 0; f < kFollowers; ++f) {
    const auto bit = static_cast<std::uint8_t>(1u << f);
    if ((queued & bit) != 0) continue;
    // Must run before the slot is read from the list's size. With 1025 holes in 2000 entries, 2050
    // exceeds 2000, so 975 entries stay and this transform gets slot 975.
    if (holes[f] > 1024 && holes[f] * 2 > changed[f].size()) Compact(f);
    queued |= bit;
    queueSlot[f] = static_cast<std::uint32_t>(changed[f].size());
    changed[f].push_back(this);
  }
}

// Swaps the list out, so later changes start a new one. Once its bit is cleared a transform can
// queue again, but its destructor no longer blanks it in out: use the pointers before any of those
// transforms is destroyed.
void Transform::TakeChanged(Follower follower, std::vector<Transform*>& out) {
  const auto f = static_cast<std::size_t>(follower);
  const auto bit = static_cast<std::uint8_t>(1u << f);
  out.clear();
  out.swap(changed[f]);
  holes[f] = 0;
  std::size_t kept = 0;
  for (Transform* t : out) {
    if (!t) continue;
    t->queued &= static_cast<std::uint8_t>(~bit);
    out[kept++] = t;
  }
  out.resize(kept);
}

namespace {
// cos and sin of an angle; an unturned transform (the usual case) skips the calls. sin keeps
// the sign of a zero angle, as std::sin does.
void CosSin(float radians, float& c, float& s) {
  if (radians == 0.0f) {
    c = 1.0f;
    s = radians;
    return;
  }
  c = std::cos(radians);
  s = std::sin(radians);
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = owner->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

// Scales, rotates, translates, then hands the result to the parent. With scale 2, rotation 90 and
// position (1, 0, 0), local (1, 0, 0) becomes (2, 0, 0), (0, 2, 0), then (1, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled = Vector3::Scale(local, localScale);
  float c, s;
  CosSin(localRotation * math::kDeg2Rad, c, s);
  Vector3 rotated{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
  Vector3 inParent = rotated + localPosition;
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint's steps in reverse order, from the root down to this transform.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = Parent();
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 d = inParent - localPosition;
  float c, s;
  CosSin(-localRotation * math::kDeg2Rad, c, s);
  Vector3 rotated{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
  // An axis scaled to almost zero cannot be inverted; its coordinate becomes 0 instead of
  // infinity.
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

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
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
    // Touch stamps only the transform itself, so a moved parent is found by walking up.
    if (t->stamp > e) return true;
  }
  return false;
}

// Multiplies per axis and ignores rotation, so it is only approximate for a turned child of an
// unevenly scaled parent.
Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

}  // namespace engine
