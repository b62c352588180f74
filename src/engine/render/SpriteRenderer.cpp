/*
 * Keeps two process-wide lists, one of constructed renderers and one of candidates, and works out
 * each sprite's axis-aligned box in the world. A renderer joins the first list on construction and
 * the second when it goes live, where it stays until LeaveCandidates runs. The lists hold raw
 * pointers and take no lock, so the destructor has to remove the renderer from both.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}
std::vector<SpriteRenderer*>& CandidateList() {
  static std::vector<SpriteRenderer*> candidates;
  return candidates;
}
std::uint64_t creationCounter = 0;
}  // namespace

std::uint64_t NextDrawableCreationIndex() { return ++creationCounter; }

SpriteRenderer::SpriteRenderer() : creationIndex(NextDrawableCreationIndex()) { Registry().push_back(this); }

SpriteRenderer::SpriteRenderer(SpritePtr value, int order) : SpriteRenderer() {
  sprite = std::move(value);
  sortingOrder = order;
}

SpriteRenderer::~SpriteRenderer() {
  LeaveCandidates();
  auto& all = Registry();
  // Teardown runs from the newest objects, so the search usually ends at once.
  auto it = std::find(all.rbegin(), all.rend(), this);
  // base() of a reverse iterator points one past its element, so the iterator is advanced first
  // for erase to hit this renderer.
  if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry(); }

const std::vector<SpriteRenderer*>& SpriteRenderer::Candidates() { return CandidateList(); }

void SpriteRenderer::OnLiveChanged(bool live) {
  // Leaving happens in the render system, once it has sent the visibility change.
  if (!live || candidateIndex != kNotCandidate) return;
  candidateIndex = CandidateList().size();
  CandidateList().push_back(this);
}

void SpriteRenderer::LeaveCandidates() {
  if (candidateIndex == kNotCandidate) return;
  auto& list = CandidateList();
  // Constant-time removal: the last entry fills the hole and learns its new index. If this is the
  // last entry it is written onto itself, so its own index must be reset after these steps, not
  // before.
  list[candidateIndex] = list.back();
  list[candidateIndex]->candidateIndex = candidateIndex;
  list.pop_back();
  candidateIndex = kNotCandidate;
}

const Rect& SpriteRenderer::CachedBounds() {
  const Sprite* current = sprite.get();
  if (!boundsValid || current != boundsSprite || flipX != boundsFlipX || flipY != boundsFlipY ||
      GetTransform().ChangedSince(boundsEpoch)) {
    boundsCache = Bounds();
    boundsEpoch = Transform::Epoch();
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
  // A negative scale makes left larger than right; taking the minimum and maximum over the corners
  // sorts that out.
  const float right = (1.0f - pivot.x) * size.x * s.x;
  const float bottom = -pivot.y * size.y * s.y;
  const float top = (1.0f - pivot.y) * size.y * s.y;
  const float radians = t.Rotation() * math::kDeg2Rad;
  const float c = std::cos(radians);
  const float sn = std::sin(radians);
  // The first corner seeds the limits, since starting from 0 would stretch the box to a pivot
  // lying outside the sprite. A 2 by 1 sprite with a centred pivot turned 90 degrees spans
  // -0.5..0.5 and -1..1, so its box is 1 by 2.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool first = true;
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
