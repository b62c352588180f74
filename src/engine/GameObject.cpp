/*
 * Keeps the tree of objects together: it builds, moves, switches, searches and marks them. An
 * object is owned by one list, its parent's children or a scene's roots, so moving it means taking
 * it out with DetachFromParent and pushing it into another. Whether it is really active is cached
 * per object and handed down by UpdateActiveInHierarchy, which also runs the component callbacks.
 * Objects made during a construction hold those callbacks back until FinishConstruction.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SafeCall.h"

namespace engine {

namespace {
std::uint64_t nextObjectId = 1;

// Depth first, a parent before its children. An inactive or destroyed object hides its whole
// subtree from the search.
GameObject* FindInTree(GameObject& object, const std::string& name) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
  if (object.Name() == name) return &object;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (GameObject* found = FindInTree(*object.GetChild(i), name)) return found;
  }
  return nullptr;
}
}  // namespace

const std::vector<Component*>& AllComponents() { return Engine::Current().Components(); }

GameObject::GameObject(std::string name_)
    : name(std::move(name_)), id(nextObjectId++), transform(*this), token(std::make_shared<GameObject*>(this)) {}

// Every ObjectRef shares this cell, so clearing it makes them all return null from now on.
GameObject::~GameObject() { *token = nullptr; }

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  Engine& engine = Engine::Current();
  auto object = std::make_unique<GameObject>(name);
  GameObject* raw = object.get();
  raw->underConstruction = engine.IsConstructing();
  if (parent) {
    raw->parent = parent;
    raw->activeInHierarchy = parent->activeInHierarchy;
    parent->children.push_back(std::move(object));
  } else {
    Scene& scene = engine.ActiveScene();
    raw->scene = &scene;
    raw->activeInHierarchy = true;
    scene.roots.push_back(std::move(object));
  }
  if (raw->underConstruction) engine.TrackConstructed(*raw);
  return raw;
}

GameObject* GameObject::Instantiate(const Template& tmpl, GameObject* parent, bool keepWorldPosition) {
  Engine& engine = Engine::Current();
  // Opened before Create, which reads IsConstructing to decide whether the new object holds back
  // its callbacks.
  engine.BeginConstruction();
  GameObject* root = Create(tmpl.Name, parent);
  try {
    if (tmpl.Build) tmpl.Build(*root);
  } catch (...) {
    // Marked before the construction ends: FinishConstruction skips marked objects, so a
    // half-built tree is not woken.
    Destroy(root);
    engine.EndConstruction();
    throw;
  }
  // The recipe's local numbers are set again as world ones. With an unscaled, unrotated parent at
  // x = 10 and a recipe at x = 2, the root stood at world 12 and now stands at world 2, local -8.
  if (keepWorldPosition && parent) {
    Vector3 world = root->transform.LocalPosition();
    float rotation = root->transform.LocalRotation();
    root->transform.SetPosition(world);
    root->transform.SetRotation(rotation);
  }
  engine.EndConstruction();
  return root;
}

void GameObject::Destroy(GameObject* object) {
  // A child already marked through its parent is not queued a second time.
  if (!object || object->destroyPending) return;
  object->MarkDestroyed();
  Engine::Current().QueueDestroy(*object);
}

void GameObject::NoteTreeChange() const {
  // Only interface trees count: the world's objects come and go all the time.
  for (const GameObject* o = this; o; o = o->parent) {
    if (o->interfaceRoles != 0) {
      ++treeRevision;
      return;
    }
  }
}

void GameObject::MarkDestroyed() {
  NoteTreeChange();
  destroyPending = true;
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->OnDestroyMarked();
  for (auto& child : children) child->MarkDestroyed();
}

// Any object of a tree may be passed; its topmost ancestor is moved, and the whole tree with it.
void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent) object = object->parent;
  Engine& engine = Engine::Current();
  Scene& kept = engine.KeptScene();
  if (object->scene == &kept) return;
  std::unique_ptr<GameObject> owned = object->DetachFromParent();
  object->scene = &kept;
  kept.roots.push_back(std::move(owned));
}

GameObject* GameObject::Find(const std::string& name) {
  Engine& engine = Engine::Current();
  for (Scene* scene : {&engine.ActiveScene(), &engine.KeptScene()}) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      if (GameObject* found = FindInTree(*scene->Root(i), name)) return found;
    }
  }
  return nullptr;
}

// The object must be in its parent's or scene's list. Afterwards it has neither, and the caller
// holds the only ownership: dropping the result deletes the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  // Noted while parent is still set, as the walk climbs through it to find an interface ancestor.
  NoteTreeChange();
  auto& siblings = parent ? parent->children : scene->roots;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  parent = nullptr;
  scene = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  NoteTreeChange();
  // A root given a null parent stays in its present scene, the kept one included.
  if (newParent == parent && (newParent || scene)) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  Vector3 world = transform.Position();
  float worldRotation = transform.Rotation();
  std::unique_ptr<GameObject> owned = DetachFromParent();
  if (newParent) {
    parent = newParent;
    newParent->children.push_back(std::move(owned));
  } else {
    Scene& active = Engine::Current().ActiveScene();
    scene = &active;
    active.roots.push_back(std::move(owned));
  }
  // The first note covered the old ancestors, this one covers the new.
  NoteTreeChange();
  transform.Touch();  // the world placement follows the new parent
  if (worldPositionStays) {
    transform.SetPosition(world);
    transform.SetRotation(worldRotation);
  }
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

// An object counts as its own child here, which also stops SetParent from putting it under itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = this; p; p = p->parent) {
    if (p == ancestor) return true;
  }
  return false;
}

// Takes one name per round: "a/b" looks for "a" from position 0, then for "b" from position 2. Of
// children with equal names the first wins, inactive ones are found too, and a missing name gives
// null.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& child : current->children) {
      if (child->name == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(current);
}

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  NoteTreeChange();
  bool now = activeSelf && parentActive;
  if (now != activeInHierarchy) {
    activeInHierarchy = now;
    Engine& liveRegistry = Engine::Current();
    // All components are refreshed before the first callback runs, during construction as well.
    for (const auto& c : components) liveRegistry.RefreshLive(*c);
    if (!underConstruction) {
      Engine& engine = Engine::Current();
      for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (now) {
          if (!c.awoken) {
            c.awoken = true;
            SafeCall(c, "Awake", [&] { c.Awake(); });
          }
          // Asked again because Awake, or an earlier component's OnEnable, may have switched the
          // object off.
          if (c.enabled && activeInHierarchy) SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
        } else {
          // A component that was never awoken gets no OnDisable.
          if (c.enabled && c.awoken) SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
          engine.Routines().StopAll(c, false);
        }
      }
    }
  }
  // Passes the member and not the value worked out above, since a callback may have changed it
  // meanwhile.
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->UpdateActiveInHierarchy(activeInHierarchy);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject = this;
  c.interfaceRole = c.InterfaceRoleOf();
  interfaceRoles |= static_cast<std::uint8_t>(c.interfaceRole);
  c.placementFollower = c.PlacementFollowerOf();
  placementFollowers |= c.placementFollower;
  // Comes after the roles are merged, so that an object's first interface component already counts
  // as a change.
  NoteTreeChange();
  components.push_back(std::move(component));
  Engine::Current().RegisterComponent(c);
  // On an inactive object Awake waits for the first activation.
  if (!underConstruction && activeInHierarchy) {
    c.awoken = true;
    SafeCall(c, "Awake", [&] { c.Awake(); });
    if (c.enabled && activeInHierarchy) SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void GameObject::FinishConstruction() {
  NoteTreeChange();
  if (!underConstruction) return;
  underConstruction = false;
  // Objects left inactive by the recipe stay unawoken; UpdateActiveInHierarchy wakes them when
  // they are switched on.
  if (!activeInHierarchy || destroyPending) return;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.awoken) {
      c.awoken = true;
      SafeCall(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled && activeInHierarchy) SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& f) {
  f(*this);
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->ForEachInTree(f);
}

}  // namespace engine
