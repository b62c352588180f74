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
  // Source rows resized across, premultiplied, 4 floats a texel: a ring of as many rows as one
  // destination row reads, so that a tall resize needs no copy of its whole region.
  std::vector<float> rows;
  std::vector<int> rowHeld;        // the source row each ring slot holds, -1 for none
  std::vector<const float*> taps;  // the ring rows one destination row reads
  std::vector<Rgba8> source;       // the region of a packed texture, unpacked alone
};

// Writes width x height straight-alpha pixels (rows from the top) into out: the region of
// texture (clamped to it) resized, mirrored when flipX / flipY. Returns false, leaving out
// empty, when the region or the size is empty.
bool ResampleRegion(const Texture& texture, RectInt region, int width, int height, bool flipX, bool flipY,
                    std::vector<Rgba8>& out, ResampleScratch& scratch);

}  // namespace engine
