#pragma once
// A subsystem the engine steps each frame (input, physics, tweens, rendering, audio...).
// Systems run in the order they were added, at fixed points of Engine::Step.
namespace engine {

class GameObject;

class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  // Right after the clock advanced: read input, finish asynchronous loads.
  virtual void BeginFrame() {}
  // After the components' FixedUpdate, once per due 0.02 s step.
  virtual void FixedStep(float /*dt*/) {}
  // After the components' Update and the routines: tweens, animators, particles.
  virtual void Update(float /*dt*/) {}
  // Draw and compute visibility.
  virtual void Render() {}
  // Last thing of the frame, after the end-of-frame routines and before destruction.
  virtual void EndFrame() {}
  // An object is about to be torn down (end of frame, or scene unload).
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace engine
