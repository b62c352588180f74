/*
 * Builds immutable sprites whose region is cut to the texture at construction, so readers get a
 * rectangle that lies inside it. Size divides that stored region by a scale the constructor has
 * already made positive.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Clamps the two edges rather than the width: x = -10 with width 30 on a 64-pixel texture gives
// edges 0 and 20, so width 20.
RectInt ClipTo(RectInt r, const Texture& t) {
  const int x0 = std::clamp(r.x, 0, t.Width());
  const int y0 = std::clamp(r.y, 0, t.Height());
  const int x1 = std::clamp(r.x + std::max(r.width, 0), 0, t.Width());
  const int y1 = std::clamp(r.y + std::max(r.height, 0), 0, t.Height());
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> tex, RectInt rect, Vector2 pivotPoint, float ppu, std::string spriteName)
    : texture(std::move(tex)),
      pivot(pivotPoint),
      pixelsPerUnit(ppu > 0.0f ? ppu : 100.0f),
      name(std::move(spriteName)) {
  if (!texture) throw std::invalid_argument("sprite '" + name + "' made without a texture");
  region = ClipTo(rect, *texture);
}

SpritePtr Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit, std::string name) {
  // Checked here as well because the size is read before the constructor runs.
  if (!texture) throw std::invalid_argument("sprite '" + name + "' made without a texture");
  RectInt whole{0, 0, texture->Width(), texture->Height()};
  return std::make_shared<const Sprite>(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

Vector2 Sprite::Size() const {
  return {static_cast<float>(region.width) / pixelsPerUnit, static_cast<float>(region.height) / pixelsPerUnit};
}

}  // namespace engine
