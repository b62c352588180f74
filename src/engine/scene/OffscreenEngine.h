#pragma once
// A headless engine for visual tests: an Engine of the given screen size with a render
// system drawing into an offscreen software target (or the null backend), and a main
// camera. Pixels are read back in screen coordinates or at world points.
#include <memory>

#include "engine/platform/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"

namespace engine {

class Camera;
class GameObject;
class OffscreenBackend;
class RenderSystem;

class OffscreenEngine {
public:
  // With drawPixels false the render system uses the null backend.
  OffscreenEngine(int width, int height, float orthographicSize = 5.0f, bool drawPixels = true);
  ~OffscreenEngine();

  Engine& GetEngine() { return *engine; }
  RenderSystem& Render() { return *render; }
  Camera& MainCamera() { return *camera; }
  // Null when made with the null backend.
  OffscreenBackend* Backend() { return offscreen; }
  void Step(float dt = 1.0f / 60.0f);
  // Output pixel at screen pixel (x, y), origin bottom-left.
  Rgba8 PixelAt(int x, int y);
  // Output pixel under a world point, seen through the main camera.
  Rgba8 PixelAtWorld(Vector2 world);

private:
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
  OffscreenBackend* offscreen = nullptr;
  Camera* camera = nullptr;
};

}  // namespace engine
