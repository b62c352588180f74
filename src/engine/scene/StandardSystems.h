#pragma once
// Adds every subsystem a running game needs to an engine, in the order their per-frame hooks
// must run: input and resources first, physics, tweens, audio, the interface, rendering.
#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

class Engine;
class RenderBackend;

enum class RenderTarget {
  Window,     // an SDL window
  Offscreen,  // a software target of the screen's size, for headless runs and screenshots
  None        // no drawing at all; visibility still works
};

struct StandardSystemsOptions {
  RenderTarget Target = RenderTarget::Window;
  bool Audio = true;
  // How the audio device is opened when Audio is on.
  AudioSettings AudioDevice{};
  // Size of the window to open; 0 takes the engine's screen size. With a play aspect set the
  // engine's screen becomes the window's play area.
  int WindowWidth = 0;
  int WindowHeight = 0;
};

// Throws std::runtime_error when the window or renderer cannot be made.
void InstallStandardSystems(Engine& engine, const StandardSystemsOptions& options);

}  // namespace engine
