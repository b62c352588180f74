/*
 * Maps points between an element's local space and screen pixels, and turns one local rectangle
 * into one draw command. A placement holds an affine matrix for positions beside a separately
 * accumulated rotation and scale, and Child extends them all by one level, so the parent's
 * placement must be finished first. Hit tests go from screen to local through ToLocal; drawing
 * goes the other way through ToScreen.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool UIPlacement::ToLocal(Vector2 screen, Vector2& local) const {
  // Undoes the translation, then inverts the 2x2 part. With a = d = 2, b = c = 0 and tx = 10,
  // screen x 30 gives 2 * 20 / 4 = 10. On false, local is left untouched.
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-9f || std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  float x = screen.x - tx, y = screen.y - ty;
  local = {(d * x - c * y) / det, (a * y - b * x) / det};
  return true;
}

UIPlacement UIPlacement::Child(Vector3 position, float degrees, Vector3 localScale) const {
  float cs = 1.0f, sn = 0.0f;
  if (degrees != 0.0f) {
    cs = std::cos(degrees * math::kDeg2Rad);
    sn = std::sin(degrees * math::kDeg2Rad);
  }
  // The child's local matrix: rotate after scaling, then move by its position.
  float l00 = cs * localScale.x, l01 = -sn * localScale.y;
  float l10 = sn * localScale.x, l11 = cs * localScale.y;
  // The copy carries clip, rect and canvasScale over unchanged, so rect is still the parent's.
  UIPlacement out = *this;
  out.a = a * l00 + c * l10;
  out.b = b * l00 + d * l10;
  out.c = a * l01 + c * l11;
  out.d = b * l01 + d * l11;
  out.tx = a * position.x + c * position.y + tx;
  out.ty = b * position.x + d * position.y + ty;
  out.rotation = rotation + degrees;
  out.scale = {scale.x * localScale.x, scale.y * localScale.y};
  return out;
}

Rect UIPlacement::ScreenBounds() const {
  // All four corners are needed, since under rotation any of them can be the outermost.
  const Vector2 corners[4] = {ToScreen({rect.x, rect.y}), ToScreen({rect.x, rect.YMax()}),
                              ToScreen({rect.XMax(), rect.YMax()}), ToScreen({rect.XMax(), rect.y})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

RectTransform& Graphic::GetRectTransform() {
  if (!rectTransform) {
    rectTransform = Owner().GetComponent<RectTransform>();
    if (!rectTransform) rectTransform = &Owner().AddComponent<RectTransform>();
  }
  return *rectTransform;
}

bool Graphic::Raycast(Vector2 screenPoint, const UIPlacement& placement) {
  Vector2 local;
  return placement.ToLocal(screenPoint, local) && placement.rect.Contains(local);
}

void Graphic::DrawQuad(RenderBackend& backend, const UIPlacement& placement, const Texture* texture, RectInt source,
                       Rect local, Color tint) {
  if (local.width <= 0.0f || local.height <= 0.0f || tint.a <= 0.0f) return;
  // The size is kept positive and mirroring goes into the flip flags: width 50 at scale -2 becomes
  // 100 with flipX.
  Vector2 size{std::fabs(local.width * placement.scale.x), std::fabs(local.height * placement.scale.y)};
  if (size.x < 1e-3f || size.y < 1e-3f) return;
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.textureStamp = texture ? texture->Stamp() : 0;
  cmd.source = source;
  // Placing by the centre, with a centred pivot, lets the rotation turn the quad without shifting
  // it.
  cmd.position = placement.ToScreen({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
  cmd.size = size;
  cmd.pivot = {0.5f, 0.5f};
  cmd.rotation = placement.rotation;
  cmd.color = Rgba8::From(tint);
  cmd.flipX = placement.scale.x < 0.0f;
  cmd.flipY = placement.scale.y < 0.0f;
  const UIClip& clip = placement.clip;
  if (clip.active) {
    // Skip what lies wholly outside the clip (the scrolled-away part of a list).
    if (cmd.rotation == 0.0f) {
      // This box ignores rotation, so the early exit is limited to unrotated quads.
      Rect bounds{cmd.position.x - size.x * 0.5f, cmd.position.y - size.y * 0.5f, size.x, size.y};
      if (!bounds.Overlaps(clip.screen)) return;
    }
    // Whole pixels that cover the clip rectangle's interior.
    int x0 = static_cast<int>(std::floor(clip.screen.x + 0.5f));
    // Rounding keeps a pixel when its centre is inside: edges 10.4 and 20.6 become 10 and 21, a
    // width of 11.
    int y0 = static_cast<int>(std::floor(clip.screen.y + 0.5f));
    int x1 = static_cast<int>(std::floor(clip.screen.XMax() + 0.5f));
    int y1 = static_cast<int>(std::floor(clip.screen.YMax() + 0.5f));
    if (x1 <= x0 || y1 <= y0) return;
    cmd.clipped = true;
    cmd.clip = {x0, y0, x1 - x0, y1 - y0};
  }
  backend.Draw(cmd);
}

}  // namespace engine
