#pragma once
// A good-quality resize of one texture region: area averaging where it shrinks, bilinear where
// it grows, in premultiplied alpha so transparent texels do not darken the edges. Renderers that
// stretch slowly (SDL's software one) draw from copies made with it at their exact size.
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Working memory kept between calls so that repeated resizes reuse their buffers.
struct ResampleScratch {
  std::vector<int> firstX, countX, firstY, countY;
  std::vector<float> weightsX, weightsY;
  std::vector<float> rows;  // the region resized across, premultiplied, 4 floats a texel
};

// Writes width x height straight-alpha pixels (rows from the top) into out: the region of
// texture (clamped to it) resized, mirrored when flipX / flipY. Returns false, leaving out
// empty, when the region or the size is empty.
bool ResampleRegion(const Texture& texture, RectInt region, int width, int height, bool flipX, bool flipY,
                    std::vector<Rgba8>& out, ResampleScratch& scratch);

}  // namespace engine
