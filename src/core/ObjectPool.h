#pragma once
// A pool of pre-made, deactivated copies of one template. Pieces, effects, score texts and
// sound players come from pools so that nothing is created or destroyed in the middle of play.
#include <deque>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

class ObjectPool : public engine::Component {
public:
  engine::Template Template;
  int InitialSize = 0;

  // Makes InitialSize more idle instances.
  void Initialize();
  // The oldest idle instance, or a new one when none is idle; always returned active.
  engine::GameObject* GetObject();
  // Deactivates the object and queues it; returning an instance twice is harmless.
  void ReturnObject(engine::GameObject* object);
  // Takes back every active pooled object below the pool.
  void Reset();
  // A fresh copy of the template, parented to the pool with its local placement.
  engine::GameObject* CreateInstance();

  std::size_t IdleCount() const { return instances.size(); }
  // Every instance ever made, idle or not; lets tests check that a pool did not grow.
  int CreatedCount() const { return created; }

  const char* TypeName() const override { return "ObjectPool"; }

private:
  std::deque<engine::GameObject*> instances;
  int created = 0;
};

}  // namespace KorrinMirthbay
