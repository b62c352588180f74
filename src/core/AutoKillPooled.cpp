/*
 * Adds up frame time and hands the owner back to the pool named by its PooledObject; OnEnable
 * restarts the count because instances are reused.
 */
#include "core/AutoKillPooled.h"

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay {

void AutoKillPooled::OnEnable() { accTime = 0.0f; }

void AutoKillPooled::Start() { pooledObject = Owner().GetComponent<PooledObject>(); }

void AutoKillPooled::Update() {
  accTime += engine::Time::DeltaTime();
  if (accTime >= Delay && pooledObject && pooledObject->Pool) pooledObject->Pool->ReturnObject(&Owner());
}

}  // namespace KorrinMirthbay
