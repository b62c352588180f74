#include "engine/StandardSystems.h"

#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/InputSystem.h"
#include "engine/NullBackend.h"
#include "engine/OffscreenBackend.h"
#include "engine/PhysicsSystem.h"
#include "engine/RenderSystem.h"
#include "engine/ResourceSystem.h"
#include "engine/SdlWindowBackend.h"
#include "engine/TweenSystem.h"
#include "engine/UISystem.h"

namespace engine {

namespace {
std::unique_ptr<RenderBackend> MakeBackend(Engine& engine, RenderTarget target) {
  switch (target) {
    case RenderTarget::Window:
      return std::make_unique<SdlWindowBackend>(engine.ScreenWidth(), engine.ScreenHeight());
    case RenderTarget::Offscreen:
      return std::make_unique<OffscreenBackend>(engine.ScreenWidth(), engine.ScreenHeight());
    case RenderTarget::None:
      break;
  }
  return std::make_unique<NullBackend>(engine.ScreenWidth(), engine.ScreenHeight());
}
}  // namespace

void InstallStandardSystems(Engine& engine, const StandardSystemsOptions& options) {
  auto backend = MakeBackend(engine, options.Target);
  engine.AddSystem<InputSystem>();
  engine.AddSystem<ResourceSystem>();
  engine.AddSystem<PhysicsSystem>();
  engine.AddSystem<TweenSystem>();
  if (options.Audio) engine.AddSystem<AudioSystem>();
  engine.AddSystem<UISystem>();
  engine.AddSystem<RenderSystem>(std::move(backend));
}

}  // namespace engine
