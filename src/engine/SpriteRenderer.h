#pragma once
// Draws a sprite at its object's world position, rotation and scale. Higher sorting orders
// draw on top; equal orders draw in creation order. The render system computes visibility
// against the main camera each frame and sends OnBecameVisible/OnBecameInvisible on change.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
  SpriteRenderer();
  explicit SpriteRenderer(SpritePtr sprite, int sortingOrder = 0);
  ~SpriteRenderer() override;

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value) {
    if (value != sprite) QueueRecheck();
    sprite = std::move(value);
  }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }
  bool FlipX() const { return flipX; }
  void SetFlipX(bool value) {
    if (value != flipX) QueueRecheck();
    flipX = value;
  }
  bool FlipY() const { return flipY; }
  void SetFlipY(bool value) {
    if (value != flipY) QueueRecheck();
    flipY = value;
  }

  // World-space axis-aligned box around the drawn sprite (empty at the position without a
  // sprite).
  Rect Bounds() const;
  // Whether the last rendered frame found it inside the main camera's view.
  bool IsVisible() const { return visible; }
  // Order of creation among renderers and particle systems; breaks sorting ties.
  std::uint64_t CreationIndex() const { return creationIndex; }

  const char* TypeName() const override { return "SpriteRenderer"; }
  std::uint8_t PlacementFollowerOf() const override { return kSprite; }

  // Every live renderer, active or not, in creation order.
  static const std::vector<SpriteRenderer*>& All();
  // The renderers the render system looks at: the active and enabled ones, and those that
  // were visible when they stopped being so (until the render system has hidden them).
  // In no particular order.
  static const std::vector<SpriteRenderer*>& Candidates();

protected:
  void OnLiveChanged(bool live) override;
  void OnDestroyMarked() override { QueueRecheck(); }

private:
  friend class RenderSystem;
  void LeaveCandidates();
  // Bounds(), recomputed only when the transform (told by InvalidateBounds), the sprite or a
  // flip changed since.
  const Rect& CachedBounds();
  void InvalidateBounds() {
    boundsValid = false;
    QueueRecheck();
  }
  // The render system looks again at what may have changed its visibility: its placement,
  // sprite, flips, liveness. Each renderer is listed once until the render system takes it.
  void QueueRecheck();
  static std::vector<SpriteRenderer*>& Rechecks();
  // The renderers found inside the view, in no particular order.
  static std::vector<SpriteRenderer*>& Shown();
  void SetShown(bool value);
  SpritePtr sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool visible = false;
  std::uint64_t creationIndex;
  std::size_t registryIndex = 0;
  std::size_t candidateIndex = kNotCandidate;
  std::size_t recheckIndex = kNotCandidate;
  std::size_t shownIndex = kNotCandidate;
  static constexpr std::size_t kNotCandidate = static_cast<std::size_t>(-1);
  Rect boundsCache{};
  const Sprite* boundsSprite = nullptr;
  bool boundsFlipX = false;
  bool boundsFlipY = false;
  bool boundsValid = false;
};

// Shared counter for CreationIndex across renderers and particle systems.
std::uint64_t NextDrawableCreationIndex();

}  // namespace engine
