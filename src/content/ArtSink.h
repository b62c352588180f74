#pragma once
// Where the artists hand their finished pictures: a name, the painted pixels, the pivot and
// the scale from pixels to world units.
#include <string>

#include "content/PixelPainter.h"

namespace KorrinMirthbay::content {

class ArtSink {
public:
  virtual ~ArtSink() = default;
  virtual void Add(const std::string& name, const PixelPainter& painter, Vector2 pivot = {0.5f, 0.5f},
                   float pixelsPerUnit = 200.0f) = 0;
};

}  // namespace KorrinMirthbay::content
