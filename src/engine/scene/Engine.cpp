/*
 * Steps the game frame by frame and carries components from registration to teardown. Registration
 * gives each component a rising sequence number, and the frame lists visit their members in that
 * order. SyncWorkLists derives list membership from a component's flags, so a changed flag has to
 * be followed by a sync, directly or through RefreshLive. Queued destruction and scene loads
 * requested during a frame wait until its phases have run.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/SafeCall.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Engine* current = nullptr;

}  // namespace

Engine::Engine(EngineSettings s) : settings(s) {
  // Throwing before current is assigned leaves the running engine in place, since the destructor
  // of a half-constructed engine doesn't run.
  if (current) throw std::logic_error("only one engine may run at a time");
  current = this;
  safeArea = Rect{0, 0, static_cast<float>(s.ScreenWidth), static_cast<float>(s.ScreenHeight)};
  activeScene = std::make_unique<Scene>("Empty");
}

Engine::~Engine() {
  // Objects go first, with their handlers, while every system still exists.
  while (activeScene->RootCount() > 0) {
    GameObject* root = activeScene->Root(activeScene->RootCount() - 1);
    TearDown(root->DetachFromParent());
  }
  while (keptScene.RootCount() > 0) {
    GameObject* root = keptScene.Root(keptScene.RootCount() - 1);
    TearDown(root->DetachFromParent());
  }
  // Cleared while current is still set, so a system's destructor can still reach the engine.
  systems.clear();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetScreenSize(int width, int height) {
  settings.ScreenWidth = width;
  settings.ScreenHeight = height;
  // Replaces any area given to SetSafeArea, so a custom one must be set again after a resize.
  safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

namespace {
enum WorkListBit : std::uint8_t { kToStart = 1, kToUpdate = 2, kToFixedUpdate = 4, kLive = 8 };
}  // namespace

void Engine::RegisterComponent(Component& component) {
  component.registryIndex = components.size();
  component.creationSequence = nextSequence++;
  components.push_back(&component);
  SyncWorkLists(component);
}

// Compares the lists the component belongs in with those it is in and touches only the difference,
// which keeps Add and Remove balanced. A new live component wants 8+1+2+4 = 15 against 0 and joins
// all three lists; once started it wants 14, so only bit 1 differs and it leaves toStart.
void Engine::SyncWorkLists(Component& c) {
  const bool live = c.IsActiveAndEnabled();
  std::uint8_t wanted = live ? kLive : 0;
  if (live && !c.started) wanted |= kToStart;
  if (live && c.updates) wanted |= kToUpdate;
  if (live && c.fixedUpdates) wanted |= kToFixedUpdate;
  const std::uint8_t changed = wanted ^ c.workLists;
  if (!changed) return;
  auto apply = [&](std::uint8_t bit, ComponentWorkList& list) {
    if (!(changed & bit)) return;
    if (wanted & bit) {
      list.Add(c, c.creationSequence);
    } else {
      list.Remove(c, c.creationSequence);
    }
  };
  apply(kToStart, toStart);
  apply(kToUpdate, toUpdate);
  apply(kToFixedUpdate, toFixedUpdate);
  // Stored before OnLiveChanged, so that a flag changed inside that call is compared with the
  // current membership.
  c.workLists = wanted;
  if (changed & kLive) c.OnLiveChanged(live);
}

void Engine::QueueDestroy(GameObject& object) { destroyQueue.push_back(&object); }

void Engine::EndConstruction() {
  // Only the outermost call goes on: at depth 2 the first call leaves 1 and returns.
  if (--constructionDepth > 0) return;
  // Awake and enable in creation order, which puts parents before their children.
  for (std::size_t i = 0; i < constructed.size(); ++i) {
    if (GameObject* object = constructed[i].Get()) object->FinishConstruction();
  }
  constructed.clear();
}

void Engine::TrackConstructed(GameObject& object) { constructed.push_back(object.Ref()); }

void Engine::NotifyVisibility(GameObject& object, bool visible) {
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component& c = *object.Components()[i];
    if (!c.IsActiveAndEnabled()) continue;
    if (visible) {
      SafeCall(c, "OnBecameVisible", [&] { c.OnBecameVisible(); });
    } else {
      SafeCall(c, "OnBecameInvisible", [&] { c.OnBecameInvisible(); });
    }
  }
}

void Engine::NotifyDestroyed(GameObject& object) {
  for (auto& system : systems) system->OnObjectDestroyed(object);
}

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
  // Rare notifications: a scan of every component is fine here.
  const std::size_t count = components.size();
  // The count is taken once, so components registered by a handler miss this notification.
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i];
    if (c && c->IsActiveAndEnabled()) f(*c);
  }
}

void Engine::RefreshLive(Component& component) {
  std::size_t i = component.registryIndex;
  // An unregistered component has index 0, which may be another's slot, so the pointer is compared
  // as well.
  if (i < components.size() && components[i] == &component) SyncWorkLists(component);
}

void Engine::SendApplicationPause(bool paused) {
  ForEachLiveComponent([&](Component& c) { SafeCall(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Engine::SendApplicationQuit() {
  ForEachLiveComponent([&](Component& c) { SafeCall(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Engine::Step(float dt) {
  inFrame = true;
  // Back to 0, below the first sequence number, so no component counts as passed until Update
  // begins.
  updatePassAt = 0;
  clock.Advance(dt);
  for (auto& system : systems) system->BeginFrame();
  RunFixedSteps();
  StartAndUpdate();
  routines.Tick();
  for (auto& system : systems) system->Update(clock.DeltaTime());
  for (auto& system : systems) system->Render();
  routines.TickEndOfFrame();
  for (auto& system : systems) system->EndFrame();
  FlushDestroyed();
  inFrame = false;
  LoadPendingScene();
}

void Engine::RunFixedSteps() {
  int due = clock.TakeDueFixedSteps();
  for (int step = 0; step < due; ++step) {
    // Taken anew for each step: a component created in the first of two due steps can start and
    // take part in the second.
    const std::uint64_t before = nextSequence;
    StartNew(before);
    toFixedUpdate.ForEach(before, [this](Component& c) {
      if (!c.IsActiveAndEnabled()) return;
      SafeCall(c, "FixedUpdate", [&] { c.FixedUpdate(); });
      if (!c.fixedUpdates) SyncWorkLists(c);
    });
    for (auto& system : systems) system->FixedStep(clock.FixedDeltaTime());
  }
}

void Engine::StartAndUpdate() {
  // Components made during this pass start and update from the next frame on.
  const std::uint64_t before = nextSequence;
  StartNew(before);
  toUpdate.ForEach(before, [this](Component& c) {
    if (!c.IsActiveAndEnabled()) return;
    // Set before the call. While component 5 updates, 3 has been passed but 5 itself and 6 have
    // not, as the test is strictly greater.
    updatePassAt = c.creationSequence;
    SafeCall(c, "Update", [&] { c.Update(); });
    if (!c.updates) SyncWorkLists(c);
  });
  updatePassAt = std::numeric_limits<std::uint64_t>::max();
}

bool Engine::UpdatePassWentPast(const Component& component) const { return updatePassAt > component.creationSequence; }

void Engine::StartNew(std::uint64_t before) {
  toStart.ForEach(before, [this](Component& c) {
    if (c.started || !c.IsActiveAndEnabled()) return;
    // Set before Start runs, so a handler that disables and re-enables its own component doesn't
    // put it back in toStart.
    c.started = true;
    SyncWorkLists(c);
    SafeCall(c, "Start", [&] { c.Start(); });
  });
}

// Runs OnDisable over the whole tree before the first OnDestroy, so an OnDisable handler doesn't
// meet components this teardown has already destroyed. The object is freed last, after the systems
// have been told.
void Engine::TearDown(std::unique_ptr<GameObject> object) {
  // Handlers first, parents before children, while the whole tree still exists.
  object->ForEachInTree([&](GameObject& o) {
    for (std::size_t i = 0; i < o.components.size(); ++i) {
      Component& c = *o.components[i];
      if (c.destroyed) continue;
      if (o.activeInHierarchy && c.enabled && c.awoken) SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
  });
  object->ForEachInTree([&](GameObject& o) {
    o.destroyPending = true;
    for (std::size_t i = 0; i < o.components.size(); ++i) {
      Component& c = *o.components[i];
      if (c.destroyed) continue;
      if (c.awoken) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
      c.destroyed = true;
      routines.StopAll(c, true);
      if (c.registryIndex < components.size() && components[c.registryIndex] == &c) {
        // With destroyed set the component no longer counts as live, so this sync takes it out of
        // every list before its memory goes.
        SyncWorkLists(c);
        // Emptied rather than erased, so the other components' registryIndex values and any scan
        // in progress stay valid.
        components[c.registryIndex] = nullptr;
        ++destroyedSlots;
      }
    }
    o.activeInHierarchy = false;
    NotifyDestroyed(o);
  });
  object.reset();
}

void Engine::FlushDestroyed() {
  // Teardown handlers may destroy more objects; keep going until the queue is empty.
  for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
    GameObject* object = destroyQueue[i];
    bool coveredByAncestor = false;
    for (std::size_t j = 0; j < destroyQueue.size(); ++j) {
      // A child queued ahead of its parent is passed over here and goes with the parent's tree.
      if (j != i && destroyQueue[j] && object->Parent() && object->IsChildOf(destroyQueue[j])) coveredByAncestor = true;
    }
    if (coveredByAncestor) continue;
    // Cleared before the teardown frees the object, so later ancestor checks skip this entry.
    destroyQueue[i] = nullptr;
    TearDown(object->DetachFromParent());
  }
  destroyQueue.clear();
  // Drop the slots of destroyed components, keeping creation order.
  if (destroyedSlots > 0) {
    components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
    // Closing the gaps moves later components: in [a, null, c], c goes from 2 to 1. RefreshLive
    // would ignore a component with an outdated index.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->registryIndex = i;
    destroyedSlots = 0;
  }
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
  sceneBuilders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return sceneBuilders.count(name) != 0; }

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // A second request in the same frame replaces the first.
  pendingScene = name;
  if (!inFrame) LoadPendingScene();
}

void Engine::LoadPendingScene() {
  if (pendingScene.empty()) return;
  std::string name = std::exchange(pendingScene, {});
  // Only the active scene's roots are torn down; objects in keptScene carry over.
  while (activeScene->RootCount() > 0) {
    GameObject* root = activeScene->Root(activeScene->RootCount() - 1);
    root->MarkDestroyed();
    TearDown(root->DetachFromParent());
  }
  // Clears what the teardown handlers queued before the new scene is built.
  FlushDestroyed();
  activeScene = std::make_unique<Scene>(name);
  BeginConstruction();
  try {
    sceneBuilders[name]();
  } catch (const std::exception& ex) {
    Log::Error("Scene '" + name + "' failed to build: " + ex.what());
  }
  // Outside the try block, so a builder that throws a std::exception still brings the depth back
  // down, and the objects it had already made are finished.
  EndConstruction();
}

}  // namespace engine
