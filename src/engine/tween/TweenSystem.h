#pragma once
// Steps every playing tween once per frame with the engine clock, after the components'
// Update and the routines. Add it to the engine with engine.AddSystem<TweenSystem>().
// Tweens made while it steps (in callbacks) start on the next frame. Finished and killed
// tweens are dropped at the end of the step; in steady state a frame allocates nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class GameObject;

class TweenSystem : public EngineSystem {
public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The running engine's tween system, or null when it has none.
  static TweenSystem* Current();

  void Update(float dt) override;

  // Takes a new tween; it plays from the next step.
  void Add(std::shared_ptr<TweenCore> tween);
  // Stops every tween whose target is object, including items of sequences (the sequence
  // itself goes on). With complete, each first jumps to its end. Returns how many.
  int KillTweensOf(const GameObject* object, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const GameObject* object) const;
  // Tweens started and not yet finished or killed (top level; sequence items not counted).
  int ActiveCount() const;

private:
  void TakeIncoming();
  void DropFinished();
  template <class Kill>
  int ForEachRoot(Kill&& kill);

  std::vector<std::shared_ptr<TweenCore>> tweens;
  std::vector<std::shared_ptr<TweenCore>> incoming;
};

}  // namespace engine
