#pragma once
// Queries of the 2D physics world. Triggers are hit like solid colliders (the aim ray meets
// trigger bubbles); colliders switched off, or on objects being destroyed, are not.
#include <limits>

#include "engine/physics/Layers.h"
#include "engine/platform/Math.h"

namespace engine {

class Collider2D;
class GameObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{};   // where the ray meets the collider's surface
  Vector2 normal{};  // surface normal there, pointing out of the collider
  float distance = 0.0f;
  float fraction = 0.0f;  // distance over the ray's length (0 for a point query)

  explicit operator bool() const { return collider != nullptr; }
  GameObject* Object() const;
  int Layer() const;
};

class Physics2D {
public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Longest ray the world is asked about; longer (or unlimited) rays are cut to this.
  static constexpr float kMaxRayDistance = 100000.0f;

  // First collider along the ray within distance, on a layer of layerMask. A ray that starts
  // inside a collider does not report that collider. A zero direction asks for the collider
  // that contains origin, like OverlapPoint.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = LayerMask::kAllLayers);
  // The collider that contains point; with several, the one whose centre is nearest.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kAllLayers);

  // World gravity; (0, -9.81) by default. Zero when there is no physics system.
  static Vector2 Gravity();
  static void SetGravity(Vector2 gravity);
};

}  // namespace engine
