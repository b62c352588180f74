/*
 * Hands out instances from the front of an idle queue and takes them back at the end, creating one
 * only when the queue is empty. Each instance stays tagged with its pool, and Reset finds the ones
 * in use by that tag.
 */
#include "core/ObjectPool.h"

#include <algorithm>
#include <vector>

#include "core/PooledObject.h"

namespace KorrinMirthbay {

void ObjectPool::Initialize() {
  for (int i = 0; i < InitialSize; ++i) {
    engine::GameObject* instance = CreateInstance();
    instance->SetActive(false);
    instances.push_back(instance);
  }
}

engine::GameObject* ObjectPool::GetObject() {
  engine::GameObject* object = nullptr;
  if (!instances.empty()) {
    object = instances.front();
    instances.pop_front();
  } else {
    object = CreateInstance();
  }
  object->SetActive(true);
  return object;
}

void ObjectPool::ReturnObject(engine::GameObject* object) {
  if (!object) return;
  object->SetActive(false);
  // A second entry for one object would let GetObject give it to two holders at once.
  if (std::find(instances.begin(), instances.end(), object) == instances.end()) instances.push_back(object);
}

void ObjectPool::Reset() {
  std::vector<PooledObject*> active;
  // Starts at the children, so a PooledObject on the pool's own object is not taken back.
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
    Owner().GetChild(i)->GetComponentsInChildren<PooledObject>(active, false);
  }
  for (PooledObject* pooled : active) ReturnObject(&pooled->Owner());
}

engine::GameObject* ObjectPool::CreateInstance() {
  engine::GameObject* instance = engine::GameObject::Instantiate(Template, &Owner(), false);
  instance->AddComponent<PooledObject>().Pool = this;
  ++created;
  return instance;
}

}  // namespace KorrinMirthbay
