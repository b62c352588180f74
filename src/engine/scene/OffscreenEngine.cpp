/*
 * Sets up an engine whose only system renders, plus one camera, so a test can step frames and read
 * back pixels. The render, offscreen and camera pointers are borrowed; only the engine is owned
 * here.
 */
#include "engine/scene/OffscreenEngine.h"

#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

OffscreenEngine::OffscreenEngine(int width, int height, float orthographicSize, bool drawPixels) {
  EngineSettings settings;
  settings.ScreenWidth = width;
  settings.ScreenHeight = height;
  engine = std::make_unique<Engine>(settings);
  std::unique_ptr<RenderBackend> backend;
  if (drawPixels) {
    auto target = std::make_unique<OffscreenBackend>(width, height);
    // Taken before ownership moves on to the render system. It stays null with the null backend,
    // and PixelAt then returns a default Rgba8.
    offscreen = target.get();
    backend = std::move(target);
  } else {
    backend = std::make_unique<NullBackend>(width, height);
  }
  render = &engine->AddSystem<RenderSystem>(std::move(backend));
  GameObject* eye = GameObject::Create("Main Camera");
  eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  camera = &eye->AddComponent<Camera>(orthographicSize, true);
}

OffscreenEngine::~OffscreenEngine() = default;

void OffscreenEngine::Step(float dt) { engine->Step(dt); }

Rgba8 OffscreenEngine::PixelAt(int x, int y) { return offscreen ? offscreen->ReadPixel(x, y) : Rgba8{}; }

Rgba8 OffscreenEngine::PixelAtWorld(Vector2 world) {
  const Vector3 screen = camera->WorldToScreenPoint(world);
  // The casts drop the fraction: screen point (12.9, 7.2) reads pixel (12, 7).
  return PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

}  // namespace engine
