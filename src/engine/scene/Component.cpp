/*
 * Applies changes to a component's flags and hands its timed work to the running engine. The
 * setters store the new value before calling RefreshLive, because the engine works out list
 * membership from the stored flags. Coroutines and delayed calls go to the engine's scheduler with
 * the component as their owner, and a refused request returns 0, an id that StopCoroutine ignores.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (gameObject) gameObject->NoteTreeChange();
  if (gameObject && Engine::HasCurrent()) Engine::Current().RefreshLive(*this);
  // The new value is kept even when no handler runs, as on an inactive object or before the
  // component is awoken.
  if (!gameObject || !gameObject->ActiveInHierarchy() || !awoken || destroyed) return;
  if (value) {
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::SetUpdating(bool value) {
  if (updates == value) return;
  updates = value;
  if (gameObject && Engine::HasCurrent()) Engine::Current().RefreshLive(*this);
}

void Component::SetFixedUpdating(bool value) {
  if (fixedUpdates == value) return;
  fixedUpdates = value;
  if (gameObject && Engine::HasCurrent()) Engine::Current().RefreshLive(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled && gameObject && gameObject->ActiveInHierarchy() && !destroyed;
}

RoutineId Component::StartCoroutine(Routine routine) {
  // Being disabled is no reason to refuse: only the object's activity and destruction count.
  if (!gameObject || !gameObject->ActiveInHierarchy() || destroyed) {
    Log::Warning("Coroutine couldn't be started because the game object '" +
                 (gameObject ? gameObject->Name() : std::string("?")) + "' is inactive");
    return 0;
  }
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  if (id != 0) Engine::Current().Routines().Stop(id);
}

void Component::StopAllCoroutines() { Engine::Current().Routines().StopAll(*this, false); }

RoutineId Component::Invoke(std::function<void()> callback, double delay) {
  // Unlike StartCoroutine, this accepts a component whose object is inactive.
  if (destroyed) return 0;
  return Engine::Current().Routines().StartInvoke(*this, std::move(callback), delay);
}

void Component::CancelInvoke() { Engine::Current().Routines().CancelInvokes(*this); }

}  // namespace engine
