#pragma once
// The engine: one clock, the scene objects, the routine scheduler and the subsystems,
// stepped one frame at a time. Step(dt) runs exactly one frame; tests call it by hand.
//
// Order of a frame: clock, systems' BeginFrame (input), fixed steps due (components'
// FixedUpdate, then systems' FixedStep: physics and its trigger contacts), Start of new
// components, Update, routines and delayed calls, systems' Update (tweens...), systems'
// Render, end-of-frame routines, systems' EndFrame, deferred destruction, scene load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/ComponentWorkList.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class GameObject;
class Component;

struct EngineSettings {
  int ScreenWidth = 1080;  // pixels of the window or the offscreen target
  int ScreenHeight = 1920;
  float Dpi = 160.0f;
  // Width over height of the play area kept whole in a window of any shape (letterboxed);
  // 0 lets the screen take the window's own shape.
  float PlayAspect = 0.0f;
  // With a play aspect set, a window narrower than it is still filled whole down to this aspect
  // (a tall phone's page): the play area grows taller. 0 keeps the play aspect for every window.
  float NarrowestPlayAspect = 0.0f;
};

class Engine {
public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; there is one at a time.
  static Engine& Current();
  static bool HasCurrent();

  void Step(float dt);
  bool InFrame() const { return inFrame; }

  Clock& GetClock() { return clock; }
  RoutineScheduler& Routines() { return routines; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // Scenes are registered by name with a function that builds their objects.
  void RegisterScene(const std::string& name, std::function<void()> builder);
  bool HasScene(const std::string& name) const;
  // Loads at the end of the current frame, or at once outside a frame.
  void LoadScene(const std::string& name);
  Scene& ActiveScene() { return *activeScene; }
  Scene& KeptScene() { return keptScene; }

  // Screen of the running game.
  int ScreenWidth() const { return settings.ScreenWidth; }
  int ScreenHeight() const { return settings.ScreenHeight; }
  void SetScreenSize(int width, int height);
  float Dpi() const { return settings.Dpi; }
  float PlayAspect() const { return settings.PlayAspect; }
  float NarrowestPlayAspect() const { return settings.NarrowestPlayAspect; }
  Rect SafeArea() const { return safeArea; }
  void SetSafeArea(Rect area) { safeArea = area; }
  int TargetFrameRate() const { return targetFrameRate; }
  void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

  // Application notifications, forwarded to every active component.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  // Called by the objects themselves.
  void RegisterComponent(Component& component);
  // Called whenever a component may have become active-and-enabled or stopped being so.
  void RefreshLive(Component& component);
  // Members of the frame lists: not started yet, updating, taking fixed steps (for tests).
  std::size_t StartListSize() const { return toStart.Size(); }
  std::size_t UpdateListSize() const { return toUpdate.Size(); }
  std::size_t FixedUpdateListSize() const { return toFixedUpdate.Size(); }
  // True once this frame's Update pass has gone past the component's place (creation order):
  // had it been in the pass, it would have had this frame's Update by now.
  bool UpdatePassWentPast(const Component& component) const;
  void QueueDestroy(GameObject& object);
  void NotifyVisibility(GameObject& object, bool visible);
  const std::vector<Component*>& Components() const { return components; }
  // Tells every system an object's tree is about to be torn down.
  void NotifyDestroyed(GameObject& object);

  // While building a template or a scene, new objects wait with Awake/OnEnable until the
  // whole tree is built and wired.
  void BeginConstruction() { ++constructionDepth; }
  void EndConstruction();
  bool IsConstructing() const { return constructionDepth > 0; }
  void TrackConstructed(GameObject& object);

private:
  void RunFixedSteps();
  void StartAndUpdate();
  // Start for the components created before `before` that are active and have not started yet.
  void StartNew(std::uint64_t before);
  void FlushDestroyed();
  void LoadPendingScene();
  void TearDown(std::unique_ptr<GameObject> object);
  template <class F>
  void ForEachLiveComponent(F&& f);
  // Puts the component into the frame lists it belongs in now, and out of the others.
  void SyncWorkLists(Component& component);

  EngineSettings settings;
  Rect safeArea;
  int targetFrameRate = 60;
  Clock clock;
  RoutineScheduler routines{clock};
  std::vector<std::unique_ptr<EngineSystem>> systems;
  // Hashed: std::type_index's order is no strict order on 32-bit ARM (by name for some types, by
  // address for others), and an ordered map then loses entries.
  std::unordered_map<std::type_index, EngineSystem*> systemsByType;
  std::vector<Component*> components;  // creation order; null once destroyed
  std::size_t destroyedSlots = 0;      // nulls in components
  std::uint64_t nextSequence = 1;
  ComponentWorkList toStart;
  ComponentWorkList toUpdate;
  ComponentWorkList toFixedUpdate;
  std::vector<GameObject*> destroyQueue;
  std::map<std::string, std::function<void()>> sceneBuilders;
  std::unique_ptr<Scene> activeScene;
  Scene keptScene{"DontDestroyOnLoad"};
  std::string pendingScene;
  int constructionDepth = 0;
  std::vector<ObjectRef> constructed;
  bool inFrame = false;
  // Creation order the Update pass has reached this frame: 0 before it, the maximum after it.
  std::uint64_t updatePassAt = 0;
  bool quitRequested = false;
};

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systemsByType[std::type_index(typeid(T))] = system.get();
  systems.push_back(std::move(system));
  return ref;
}

template <class T>
T* Engine::GetSystem() const {
  auto it = systemsByType.find(std::type_index(typeid(T)));
  return it == systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
