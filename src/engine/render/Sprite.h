#pragma once
// A region of a texture with a pivot and a scale from pixels to world units. Sprites are
// shared and immutable once made; renderers and images hold them by SpritePtr.
#include <memory>
#include <string>

#include "engine/platform/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class Sprite {
public:
  // region is in texture pixels (top-left origin); pivot is normalised from the bottom-left
  // of the region (0.5, 0.5 is the centre). A region outside the texture is clipped to it.
  Sprite(std::shared_ptr<Texture> texture, RectInt region, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
         std::string name = {});
  // The whole texture as one sprite.
  static SpritePtr FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.0f, std::string name = {});

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  RectInt Region() const { return region; }
  Vector2 Pivot() const { return pivot; }
  float PixelsPerUnit() const { return pixelsPerUnit; }
  // Size in world units at scale 1.
  Vector2 Size() const;
  const std::string& Name() const { return name; }

private:
  std::shared_ptr<Texture> texture;
  RectInt region;
  Vector2 pivot;
  float pixelsPerUnit;
  std::string name;
};

}  // namespace engine
