/*
 * Builds the render backend that the options ask for, then adds the engine's systems in a fixed
 * order, handing the backend to the render system.
 */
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
std::unique_ptr<RenderBackend> MakeBackend(Engine& engine, const StandardSystemsOptions& options) {
  switch (options.Target) {
    // Width and height fall back separately: a width of 1280 with a height of 0 opens 1280 by the
    // engine's screen height.
    case RenderTarget::Window: {
      auto window =
          std::make_unique<SdlWindowBackend>(options.WindowWidth > 0 ? options.WindowWidth : engine.ScreenWidth(),
                                             options.WindowHeight > 0 ? options.WindowHeight : engine.ScreenHeight());
      // The screen is what the window really shows the game in (high-density pixels included).
      if (engine.PlayAspect() > 0.0f) engine.SetScreenSize(window->OutputWidth(), window->OutputHeight());
      return window;
    }
    case RenderTarget::Offscreen:
      return std::make_unique<OffscreenBackend>(engine.ScreenWidth(), engine.ScreenHeight());
    case RenderTarget::None: break;
  }
  return std::make_unique<NullBackend>(engine.ScreenWidth(), engine.ScreenHeight());
}
}  // namespace

void InstallStandardSystems(Engine& engine, const StandardSystemsOptions& options) {
  // Made before the systems are added, because opening a window may change the engine's screen
  // size.
  auto backend = MakeBackend(engine, options);
  // The interface system has to come after this one, since it routes the pointer from the events
  // read here.
  engine.AddSystem<InputSystem>();
  engine.AddSystem<ResourceSystem>();
  engine.AddSystem<PhysicsSystem>();
  engine.AddSystem<TweenSystem>();
  if (options.Audio) engine.AddSystem<AudioSystem>(options.AudioDevice);
  engine.AddSystem<UISystem>();
  engine.AddSystem<RenderSystem>(std::move(backend));
}

}  // namespace engine
