/*
 * Tracks every sprite renderer in static pointer lists and computes the world-space box that
 * visibility is judged by. Each renderer stores its own slot in each list, so joining or leaving
 * needs no search. The registry keeps creation order by leaving holes, while the candidate and
 * shown lists fill a gap with their last entry and so lose order. Construction registers the
 * renderer and queues a recheck, and destruction must clear its slot in all four lists, since they
 * hold raw pointers.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// In creation order, with holes where renderers died (closed when the list is asked for), so
// that tearing down a board of any size costs each renderer the same.
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}
std::size_t registryHoles = 0;
std::vector<SpriteRenderer*>& CandidateList() {
  static std::vector<SpriteRenderer*> candidates;
  return candidates;
}
std::vector<SpriteRenderer*>& RecheckList() {
  static std::vector<SpriteRenderer*> rechecks;
  return rechecks;
}
std::vector<SpriteRenderer*>& ShownList() {
  static std::vector<SpriteRenderer*> shown;
  return shown;
}
std::uint64_t creationCounter = 0;
}  // namespace

std::uint64_t NextDrawableCreationIndex() { return ++creationCounter; }

SpriteRenderer::SpriteRenderer() : creationIndex(NextDrawableCreationIndex()) {
  registryIndex = Registry().size();
  Registry().push_back(this);
  QueueRecheck();
}

// Delegating first registers the renderer and queues its recheck, so the fields can be set
// directly here.
SpriteRenderer::SpriteRenderer(SpritePtr value, int order) : SpriteRenderer() {
  sprite = std::move(value);
  sortingOrder = order;
}

SpriteRenderer::~SpriteRenderer() {
  LeaveCandidates();
  SetShown(false);
  // Nulled rather than erased, because erasing would shift the slots that other renderers have
  // stored. Readers of the list must therefore skip nulls.
  if (recheckIndex != kNotCandidate) RecheckList()[recheckIndex] = nullptr;
  Registry()[registryIndex] = nullptr;
  // The list is closed up when most of it is holes, so it stays as long as the live renderers.
  if (++registryHoles * 2 > Registry().size()) All();
}

// Closes the holes in place, which works because the write position never passes the read
// position. The result is the live registry itself: creating or destroying a renderer while
// walking it can reallocate it, put a null in it or shift its entries.
const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
  auto& all = Registry();
  if (registryHoles == 0) return all;
  std::size_t kept = 0;
  for (SpriteRenderer* r : all) {
    if (!r) continue;
    r->registryIndex = kept;
    all[kept++] = r;
  }
  all.resize(kept);
  registryHoles = 0;
  return all;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Candidates() { return CandidateList(); }

void SpriteRenderer::OnLiveChanged(bool live) {
  QueueRecheck();
  // Leaving happens in the render system, once it has sent the visibility change.
  if (!live || candidateIndex != kNotCandidate) return;
  // The check above keeps a renderer from being listed twice when it goes live again before the
  // render system has removed it.
  candidateIndex = CandidateList().size();
  CandidateList().push_back(this);
}

void SpriteRenderer::LeaveCandidates() {
  if (candidateIndex == kNotCandidate) return;
  auto& list = CandidateList();
  // The last entry moves into the gap and learns its new slot. If this renderer is itself the
  // last, it is written onto itself, so its own index must be reset after the move.
  list[candidateIndex] = list.back();
  list[candidateIndex]->candidateIndex = candidateIndex;
  list.pop_back();
  candidateIndex = kNotCandidate;
}

std::vector<SpriteRenderer*>& SpriteRenderer::Rechecks() { return RecheckList(); }

std::vector<SpriteRenderer*>& SpriteRenderer::Shown() { return ShownList(); }

void SpriteRenderer::QueueRecheck() {
  if (recheckIndex != kNotCandidate) return;
  recheckIndex = RecheckList().size();
  RecheckList().push_back(this);
}

void SpriteRenderer::SetShown(bool value) {
  auto& list = ShownList();
  if (value == (shownIndex != kNotCandidate)) return;
  if (value) {
    shownIndex = list.size();
    list.push_back(this);
    return;
  }
  list[shownIndex] = list.back();
  list[shownIndex]->shownIndex = shownIndex;
  list.pop_back();
  shownIndex = kNotCandidate;
}

const Rect& SpriteRenderer::CachedBounds() {
  const Sprite* current = sprite.get();
  // A moved transform is not noticed here; it has to arrive through InvalidateBounds(). The stored
  // sprite pointer is only compared, never dereferenced.
  if (!boundsValid || current != boundsSprite || flipX != boundsFlipX || flipY != boundsFlipY) {
    boundsCache = Bounds();
    boundsSprite = current;
    boundsFlipX = flipX;
    boundsFlipY = flipY;
    boundsValid = true;
  }
  return boundsCache;
}

Rect SpriteRenderer::Bounds() const {
  const Transform& t = GetTransform();
  const Vector3 p = t.Position();
  if (!sprite) return {p.x, p.y, 0.0f, 0.0f};
  const Vector3 s = t.LossyScale();
  const Vector2 size = sprite->Size();
  Vector2 pivot = sprite->Pivot();
  // A flip mirrors about the pivot.
  if (flipX) pivot.x = 1.0f - pivot.x;
  if (flipY) pivot.y = 1.0f - pivot.y;
  // Corners of the sprite relative to its pivot, scaled, then rotated about the position.
  const float left = -pivot.x * size.x * s.x;
  const float right = (1.0f - pivot.x) * size.x * s.x;
  const float bottom = -pivot.y * size.y * s.y;
  const float top = (1.0f - pivot.y) * size.y * s.y;
  const float radians = t.Rotation() * math::kDeg2Rad;
  const float c = std::cos(radians);
  const float sn = std::sin(radians);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  // Seeds the extremes from a real corner. Starting from 0 would stretch the box to the position
  // even when the pivot lies outside the sprite.
  bool first = true;
  // A 2 by 1 sprite with a centred pivot, turned by 90 degrees, gives a box 1 wide and 2 high.
  // Taking minimum and maximum also covers negative scales, which swap left and right.
  for (float cx : {left, right}) {
    for (float cy : {bottom, top}) {
      const float x = cx * c - cy * sn;
      const float y = cx * sn + cy * c;
      minX = first ? x : std::min(minX, x);
      maxX = first ? x : std::max(maxX, x);
      minY = first ? y : std::min(minY, y);
      maxY = first ? y : std::max(maxY, y);
      first = false;
    }
  }
  return {p.x + minX, p.y + minY, maxX - minX, maxY - minY};
}

}  // namespace engine
