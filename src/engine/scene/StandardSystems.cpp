/*
 * Picks a render backend from the options, then adds the subsystems in a fixed order. The backend
 * is made first because opening a window may change the engine's screen size. It is held until the
 * render system, added last, takes it over.
 */
#include "engine/scene/StandardSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/resources/ResourceSystem.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::unique_ptr<RenderBackend> MakeBackend(Engine& engine, const StandardSystemsOptions& options) {
  switch (options.Target) {
    case RenderTarget::Window: {
      // Width and height fall back separately: a request of 800 by 0 on a 1280 by 720 screen opens
      // at 800 by 720.
      auto window =
          std::make_unique<SdlWindowBackend>(options.WindowWidth > 0 ? options.WindowWidth : engine.ScreenWidth(),
                                             options.WindowHeight > 0 ? options.WindowHeight : engine.ScreenHeight());
      // The screen is what the window really shows the game in (high-density pixels included).
      if (engine.PlayAspect() > 0.0f) engine.SetScreenSize(window->OutputWidth(), window->OutputHeight());
      return window;
    }
    case RenderTarget::Offscreen:
      return std::make_unique<OffscreenBackend>(engine.ScreenWidth(), engine.ScreenHeight());
    // Falls out of the switch to the null backend below.
    case RenderTarget::None: break;
  }
  return std::make_unique<NullBackend>(engine.ScreenWidth(), engine.ScreenHeight());
}
}  // namespace

void InstallStandardSystems(Engine& engine, const StandardSystemsOptions& options) {
  // A throw here comes before any system has been added.
  auto backend = MakeBackend(engine, options);
  engine.AddSystem<InputSystem>();
  engine.AddSystem<ResourceSystem>();
  engine.AddSystem<PhysicsSystem>();
  engine.AddSystem<TweenSystem>();
  // Without audio the other systems keep their relative order.
  if (options.Audio) engine.AddSystem<AudioSystem>(options.AudioDevice);
  engine.AddSystem<UISystem>();
  engine.AddSystem<RenderSystem>(std::move(backend));
}

}  // namespace engine
