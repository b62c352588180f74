/*
 * Finds an object's pool through its PooledObject component, puts the object under the pool's own
 * object and then hands it back.
 */
#include "bubbles/PoolReturn.h"

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void PoolReturn::ReturnToOwnPool(engine::GameObject* object) {
  if (!object) return;
  PooledObject* pooled = object->GetComponent<PooledObject>();
  if (!pooled || !pooled->Pool) return;
  engine::GameObject& poolObject = pooled->Pool->Owner();
  // An object already under its pool is not reparented.
  if (object->Parent() != &poolObject) object->SetParent(&poolObject, false);
  pooled->Pool->ReturnObject(object);
}

}  // namespace KorrinMirthbay
