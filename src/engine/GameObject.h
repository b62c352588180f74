#pragma once
// A scene object: name, layer, active flag, a parent and ordered children (which it owns),
// a Transform and its components. Objects are made with Create or Instantiate and removed
// with Destroy, which takes effect at the end of the frame so that handlers may destroy
// objects while the frame iterates over them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class GameObject;

// A recipe that builds an object tree under the given root: the engine's prefab. The
// root's transform as the recipe leaves it is the template's placement.
struct Template {
  std::string Name;
  std::function<void(GameObject& root)> Build;
};

// A reference that knows whether its object still exists.
class ObjectRef {
public:
  ObjectRef() = default;
  GameObject* Get() const { return token ? *token : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

private:
  friend class GameObject;
  explicit ObjectRef(std::shared_ptr<GameObject*> t) : token(std::move(t)) {}
  std::shared_ptr<GameObject*> token;
  static inline std::uint64_t treeRevision = 0;
};

class GameObject {
public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Makes an active object under parent (or at the root of the active scene).
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  // Builds a copy of the template. With keepWorldPosition the template's placement is taken
  // as world placement; otherwise it is local to the parent.
  static GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr, bool keepWorldPosition = false);
  // Marks the object and its children; teardown runs at the end of the frame.
  static void Destroy(GameObject* object);
  // Moves a root object to the set that survives scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // First active object with this name, in the active scene or the kept objects.
  static GameObject* Find(const std::string& name);
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  std::uint64_t Id() const { return id; }
  ObjectRef Ref() const { return ObjectRef(token); }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyPending; }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  GameObject* Parent() const { return parent; }
  // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children.size(); }
  GameObject* GetChild(std::size_t index) const { return children[index].get(); }
  // Direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(const std::string& path) const;
  bool IsChildOf(const GameObject* ancestor) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  // The interface roles of its components together (InterfaceRole bits); 0 for the objects
  // the interface walk only passes through.
  std::uint8_t InterfaceRoles() const { return interfaceRoles; }
  // The placement followers of its components together (Component::PlacementFollower bits).
  std::uint8_t PlacementFollowers() const { return placementFollowers; }

  // Calls f on this object and every descendant, parents first.
  void ForEachInTree(const std::function<void(GameObject&)>& f);

  // Changes whenever an interface object (one with an interface component, or under one)
  // joins, leaves or moves in a tree, turns active or inactive, is marked for destruction or
  // gains a component: a layout of a still interface can be skipped.
  static std::uint64_t TreeRevision() { return treeRevision; }
  // For changes of that kind made elsewhere (a component switched on or off).
  void NoteTreeChange() const;

private:
  friend class Engine;
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkDestroyed();
  void FinishConstruction();
  std::unique_ptr<GameObject> DetachFromParent();

  std::string name;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool destroyPending = false;
  bool underConstruction = false;
  std::uint8_t interfaceRoles = 0;
  std::uint8_t placementFollowers = 0;
  std::uint64_t id;
  Transform transform;
  GameObject* parent = nullptr;
  Scene* scene = nullptr;  // set on root objects: the scene whose root list owns them
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  std::shared_ptr<GameObject*> token;
  static inline std::uint64_t treeRevision = 0;
};

// Lists every live component in creation order; used by the type lookups.
const std::vector<Component*>& AllComponents();

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return;
  for (const auto& c : components) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::FindObjectOfType() {
  for (Component* c : AllComponents()) {
    if (!c || !c->Owner().ActiveInHierarchy() || c->Owner().IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> result;
  for (Component* c : AllComponents()) {
    if (!c || !c->Owner().ActiveInHierarchy() || c->Owner().IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c)) result.push_back(t);
  }
  return result;
}

}  // namespace engine
