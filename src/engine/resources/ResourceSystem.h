#pragma once
// Finishes the asynchronous resource loads at the start of each frame, so that a load asked
// for during frame N is ready in frame N+1, the same way on every run.
#include "engine/scene/EngineSystem.h"

namespace engine {

class ResourceSystem : public EngineSystem {
public:
  ResourceSystem() = default;
  // Loads still queued belong to this engine's run; they are dropped with it.
  ~ResourceSystem() override;
  ResourceSystem(const ResourceSystem&) = delete;
  ResourceSystem& operator=(const ResourceSystem&) = delete;

  void BeginFrame() override;
};

}  // namespace engine
