#pragma once
// Placement of a game object: local position, rotation about z (degrees) and scale,
// relative to the parent. World values are derived by walking up the parents.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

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
  void Touch() {
    stamp = ++epoch;
    if (queued != kAllQueued) Queue();
  }

  // Each cache of world placement has a list that a transform joins once when it changes, so
  // that a frame visits what moved instead of asking every transform. A moved transform also
  // moves its descendants: the reader walks the subtree of each one it takes.
  enum class Follower : std::uint8_t { Physics = 0, Bounds = 1, Interface = 2 };
  // Hands out the transforms changed since the last call for that follower (out is replaced).
  static void TakeChanged(Follower follower, std::vector<Transform*>& out);

private:
  static constexpr std::size_t kFollowers = 3;
  static constexpr std::uint8_t kAllQueued = (1u << kFollowers) - 1u;
  void Queue();
  static void Compact(std::size_t follower);

private:
  GameObject* owner;
  Vector3 localPosition{};
  float localRotation = 0.0f;
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  std::uint64_t stamp = ++epoch;
  std::array<std::uint32_t, kFollowers> queueSlot{};
  std::uint8_t queued = 0;  // bit f: in the changed list of follower f
  static inline std::uint64_t epoch = 0;
  static inline std::array<std::vector<Transform*>, kFollowers> changed{};
  static inline std::array<std::size_t, kFollowers> holes{};
};

}  // namespace engine
