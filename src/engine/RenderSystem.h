#pragma once
// Draws the world through the main camera, then the screen-space overlays. Each frame it
// collects active sprite renderers and particle systems, culls them against the camera's
// view (sending visibility events on change, in creation order, also with the null backend),
// sorts them by sorting order and creation order, and records the frame. A frame equal to the
// last one drawn is not executed or presented, so a still screen costs next to nothing. With
// the null backend only visibility and the overlays' layout run: nothing is collected or
// recorded for drawing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/RenderBackend.h"
#include "engine/RenderOverlay.h"

namespace engine {

class Camera;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;

class RenderSystem : public EngineSystem {
public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  // Advances the particle systems with the frame's game time.
  void Update(float dt) override;
  void Render() override;

  RenderBackend& Backend() { return *backend; }
  void SetBackend(std::unique_ptr<RenderBackend> value);

  // Overlays are not owned; remove one before it dies.
  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);

  // Frames actually executed on the backend (skipped still frames do not count).
  std::int64_t FramesDrawn() const { return framesDrawn; }
  // Frames whose world part was culled and recorded, drawn or not.
  std::int64_t FramesRendered() const { return framesRendered; }
  // Renders the current frame into an offscreen target of the screen's size (the backend
  // itself when it is offscreen) and writes it as PNG. False, with an error logged, on failure.
  bool Screenshot(const std::string& path);
  // The next frame is executed even if nothing changed.
  void Invalidate() { invalidated = true; }
  // Renderers and particle systems drawn in the last frame.
  std::size_t VisibleCount() const { return visibleCount; }

private:
  struct Item {
    int order;
    std::uint64_t creation;
    SpriteRenderer* sprite;
    ParticleSystem* particles;
  };
  struct VisibilityChange {
    std::uint64_t creation;
    GameObject* object;
  };
  // Brings the renderers' visibility up to date, noting the changes: all candidates when the
  // view moved, otherwise only the renderers whose placement, sprite or liveness changed. With
  // collect, also lists the shown ones as items to draw.
  void CollectSprites(const Camera* camera, const Rect& view, bool collect);
  void InvalidateMovedBounds();
  void InvalidateBoundsOfTree(GameObject& object);
  void Recheck(SpriteRenderer& renderer, const Camera* camera, const Rect& view);
  void CollectParticles(const Rect& view);
  void SendVisibilityChanges();
  void RecordWorld(RenderBackend& into, const Camera& camera);
  void RecordSprite(RenderBackend& into, const SpriteRenderer& renderer, const Camera& camera);
  void RecordParticles(RenderBackend& into, const ParticleSystem& system, const Camera& camera);
  bool ScreenshotWithoutPixels(const std::string& path);
  bool OverlaysDirty() const;

  std::unique_ptr<RenderBackend> backend;
  std::vector<RenderOverlay*> overlays;
  std::vector<Item> items;                      // reused every frame
  std::vector<VisibilityChange> becameVisible;  // reused every frame
  std::vector<VisibilityChange> becameInvisible;
  std::vector<Transform*> moved;  // reused every frame
  std::vector<SpriteRenderer*> rechecking;
  const Camera* lastCamera = nullptr;
  Rect lastView{};
  bool viewKnown = false;
  std::int64_t framesDrawn = 0;
  std::int64_t framesRendered = 0;
  std::size_t visibleCount = 0;
  bool invalidated = true;
};

}  // namespace engine
