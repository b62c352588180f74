#pragma once
// Base of every behaviour attached to a game object. The engine calls the handlers in
// this order: Awake (once, when the object first becomes active after it is built),
// OnEnable (every activation), Start (once, before the first Update it is active for),
// FixedUpdate (each 0.02 s physics step, before physics runs), Update (each frame),
// OnDisable (every deactivation), OnDestroy (once, at the end of the frame it was destroyed).
// All game timing goes through the engine clock (Time), never the wall clock, so that
// tests can step frames by hand and pause works. Overrides never call the base Update or
// FixedUpdate: reaching them tells the engine that the component needs no such calls, and the
// frame stops making them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/Coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

using RoutineId = std::uint64_t;

// What a component is to the interface system: read once when the component is attached and
// kept, so the interface walk of every frame tells the parts apart without casting.
enum class InterfaceRole : std::uint8_t { None = 0, Canvas = 1, Layout = 2, Graphic = 4, Scroll = 8 };

class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Owner() const { return *gameObject; }
  Transform& GetTransform() const;

  // A disabled component gets no Update/FixedUpdate; its routines keep running.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  // True when enabled and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { updates = false; }
  virtual void FixedUpdate() { fixedUpdates = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Delivered after the physics step that found the overlap, never during it.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine at once up to its first wait; it then resumes once per frame when
  // its wait is over. Refused (with a warning) while the object is inactive.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // Calls back after delay seconds of game time, unless the component is destroyed first.
  RoutineId Invoke(std::function<void()> callback, double delay);
  void CancelInvoke();

  // Type name for diagnostics.
  virtual const char* TypeName() const { return "Component"; }
  // The role it was attached with (see InterfaceRoleOf).
  InterfaceRole GetInterfaceRole() const { return interfaceRole; }
  // The engine components that keep a copy of their object's world placement (bodies,
  // colliders, renderer bounds) say so, so that a moved tree is searched without casts.
  enum PlacementFollower : std::uint8_t { kFollowsNothing = 0, kBody = 1, kCollider = 2, kSprite = 4 };
  std::uint8_t GetPlacementFollower() const { return placementFollower; }
  // Creation order among all components: the order every frame phase visits them in.
  std::uint64_t CreationSequence() const { return creationSequence; }

protected:
  // Whether the engine calls Update each frame (the default for a component that has one).
  // A component with nothing to do for a while may stop its calls, and restart them later.
  void SetUpdating(bool value);
  // The same for FixedUpdate.
  void SetFixedUpdating(bool value);
  // Called by the engine whenever the component starts or stops being active and enabled,
  // before any handler of that change runs. For engine components that keep lists of their own.
  virtual void OnLiveChanged(bool /*live*/) {}
  // Called when the object is marked for destruction at the end of the frame.
  virtual void OnDestroyMarked() {}
  // The interface components answer their role; asked once, when the component is attached.
  virtual InterfaceRole InterfaceRoleOf() const { return InterfaceRole::None; }
  virtual std::uint8_t PlacementFollowerOf() const { return kFollowsNothing; }

private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject = nullptr;
  InterfaceRole interfaceRole = InterfaceRole::None;
  std::uint8_t placementFollower = kFollowsNothing;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool destroyed = false;
  bool updates = true;         // false once the base Update was reached
  bool fixedUpdates = true;    // false once the base FixedUpdate was reached
  std::uint8_t workLists = 0;  // the engine's frame lists this component is in
  std::size_t registryIndex = 0;
  std::uint64_t creationSequence = 0;  // creation order among all components
};

}  // namespace engine
