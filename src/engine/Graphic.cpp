/*
 * Turns a rectangle in an object's local space into one draw command, and drops it before it
 * reaches the backend when nothing of it would show.
 */
#include "engine/Graphic.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RenderBackend.h"

namespace engine {

// Looked up once and then cached; the first call may add the component to the object.
RectTransform& Graphic::GetRectTransform() {
  if (!rectTransform) {
    rectTransform = Owner().GetComponent<RectTransform>();
    if (!rectTransform) rectTransform = &Owner().AddComponent<RectTransform>();
  }
  return *rectTransform;
}

bool Graphic::Raycast(Vector2 screenPoint) { return GetRectTransform().Contains(screenPoint); }

void Graphic::DrawQuad(RenderBackend& backend, const UIClip& clip, const Texture* texture, RectInt source, Rect local,
                       Color tint) {
  if (local.width <= 0.0f || local.height <= 0.0f || tint.a <= 0.0f) return;
  const Transform& t = GetTransform();
  Vector3 scale = t.LossyScale();
  // A negative scale gives a positive size and a flip: width 100 at scale -0.5 is drawn 50 wide
  // with flipX set.
  Vector2 size{std::fabs(local.width * scale.x), std::fabs(local.height * scale.y)};
  if (size.x < 1e-3f || size.y < 1e-3f) return;
  DrawCommand c;
  c.texture = texture;
  c.textureStamp = texture ? texture->Stamp() : 0;
  c.source = source;
  c.position = t.TransformPoint({local.x + local.width * 0.5f, local.y + local.height * 0.5f, 0.0f}).XY();
  c.size = size;
  c.pivot = {0.5f, 0.5f};
  c.rotation = t.Rotation();
  c.color = Rgba8::From(tint);
  c.flipX = scale.x < 0.0f;
  c.flipY = scale.y < 0.0f;
  if (clip.active) {
    // Skip what lies wholly outside the clip (the scrolled-away part of a list).
    if (c.rotation == 0.0f) {
      // This box holds only for an unrotated quad; a rotated one skips the test and is left to the
      // clip.
      Rect bounds{c.position.x - size.x * 0.5f, c.position.y - size.y * 0.5f, size.x, size.y};
      if (!bounds.Overlaps(clip.screen)) return;
    }
    // Whole pixels that cover the clip rectangle's interior.
    int x0 = static_cast<int>(std::floor(clip.screen.x + 0.5f));
    // Edges round to the nearest pixel: 10.4 to 20.6 becomes 10 to 21.
    int y0 = static_cast<int>(std::floor(clip.screen.y + 0.5f));
    int x1 = static_cast<int>(std::floor(clip.screen.XMax() + 0.5f));
    int y1 = static_cast<int>(std::floor(clip.screen.YMax() + 0.5f));
    // A sliver such as 10.1 to 10.4 rounds to no pixels, so nothing is drawn.
    if (x1 <= x0 || y1 <= y0) return;
    c.clipped = true;
    c.clip = {x0, y0, x1 - x0, y1 - y0};
  }
  backend.Draw(c);
}

}  // namespace engine
