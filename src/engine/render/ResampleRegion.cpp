#include "engine/render/ResampleRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Per destination index, the source indices [first, first + count) with their weights, which
// add up to 1. Shrinking averages the covered span; growing interpolates the two nearest.
void Taps(int sourceSize, int destSize, std::vector<int>& first, std::vector<int>& count, std::vector<float>& weights) {
  const double scale = static_cast<double>(sourceSize) / destSize;
  const int span = scale > 1.0 ? static_cast<int>(std::ceil(scale)) + 1 : 2;
  first.assign(static_cast<std::size_t>(destSize), 0);
  count.assign(static_cast<std::size_t>(destSize), 0);
  weights.assign(static_cast<std::size_t>(destSize) * span, 0.0f);
  for (int i = 0; i < destSize; ++i) {
    float* w = weights.data() + static_cast<std::size_t>(i) * span;
    if (scale > 1.0) {
      const double lo = i * scale;
      const double hi = std::min((i + 1) * scale, static_cast<double>(sourceSize));
      const int j0 = static_cast<int>(std::floor(lo));
      const int j1 = std::min(static_cast<int>(std::ceil(hi)), sourceSize);
      first[i] = j0;
      count[i] = j1 - j0;
      for (int j = j0; j < j1; ++j) {
        const double covered = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
        w[j - j0] = static_cast<float>(covered / (hi - lo));
      }
    } else {
      const double centre = (i + 0.5) * scale - 0.5;
      const int j0 = static_cast<int>(std::floor(centre));
      const float f = static_cast<float>(centre - j0);
      const int a = std::clamp(j0, 0, sourceSize - 1);
      const int b = std::clamp(j0 + 1, 0, sourceSize - 1);
      first[i] = a;
      if (a == b || f == 0.0f) {
        count[i] = 1;
        w[0] = 1.0f;
      } else {
        count[i] = 2;
        w[0] = 1.0f - f;
        w[1] = f;
      }
    }
  }
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }
}  // namespace

bool ResampleRegion(const Texture& texture, RectInt region, int width, int height, bool flipX, bool flipY,
                    std::vector<Rgba8>& out, ResampleScratch& s) {
  out.clear();
  const int x0 = std::max(region.x, 0);
  const int y0 = std::max(region.y, 0);
  const int sw = std::min(region.x + region.width, texture.Width()) - x0;
  const int sh = std::min(region.y + region.height, texture.Height()) - y0;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return false;
  // Rows of the region: in the texture, or for a packed one a copy of the region alone.
  const Rgba8* base = nullptr;
  std::size_t stride = static_cast<std::size_t>(texture.Width());
  if (texture.IsPacked()) {
    texture.CopyRegion({x0, y0, sw, sh}, s.source);
    base = s.source.data();
    stride = static_cast<std::size_t>(sw);
  } else {
    base = texture.Pixels() + static_cast<std::size_t>(y0) * stride + x0;
  }
  if (sw == width && sh == height) {
    // At its own size a region is only copied (mirrored as asked), as the filter would leave it.
    out.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const Rgba8* src = base + static_cast<std::size_t>(y) * stride;
      Rgba8* dst = out.data() + static_cast<std::size_t>(flipY ? height - 1 - y : y) * width;
      for (int x = 0; x < width; ++x) {
        const Rgba8 p = src[x];
        dst[flipX ? width - 1 - x : x] = p.a == 0 ? Rgba8{} : p;
      }
    }
    return true;
  }
  Taps(sw, width, s.firstX, s.countX, s.weightsX);
  Taps(sh, height, s.firstY, s.countY, s.weightsY);
  const std::size_t spanX = s.weightsX.size() / static_cast<std::size_t>(width);
  const std::size_t spanY = s.weightsY.size() / static_cast<std::size_t>(height);

  // Across first, one source row at a time as the rows down need them; the rows a destination
  // row reads only move forwards, so each source row is resized once.
  s.rows.resize(spanY * static_cast<std::size_t>(width) * 4);
  s.rowHeld.assign(spanY, -1);
  const auto across = [&](int y) -> const float* {
    float* row = s.rows.data() + (static_cast<std::size_t>(y) % spanY) * width * 4;
    int& held = s.rowHeld[static_cast<std::size_t>(y) % spanY];
    if (held == y) return row;
    held = y;
    const Rgba8* src = base + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const float* w = s.weightsX.data() + x * spanX;
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < s.countX[x]; ++k) {
        const Rgba8 p = src[s.firstX[x] + k];
        const float wa = w[k] * p.a;
        r += wa * p.r;
        g += wa * p.g;
        b += wa * p.b;
        a += wa;
      }
      row[x * 4 + 0] = r;
      row[x * 4 + 1] = g;
      row[x * 4 + 2] = b;
      row[x * 4 + 3] = a;
    }
    return row;
  };

  // Then down, back to straight alpha, mirrored as asked.
  out.resize(static_cast<std::size_t>(width) * height);
  s.taps.resize(spanY);
  for (int y = 0; y < height; ++y) {
    const float* w = s.weightsY.data() + y * spanY;
    const int count = s.countY[y];
    for (int k = 0; k < count; ++k) s.taps[static_cast<std::size_t>(k)] = across(s.firstY[y] + k);
    Rgba8* dst = out.data() + static_cast<std::size_t>(flipY ? height - 1 - y : y) * width;
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < count; ++k) {
        const float* t = s.taps[static_cast<std::size_t>(k)] + static_cast<std::size_t>(x) * 4;
        r += w[k] * t[0];
        g += w[k] * t[1];
        b += w[k] * t[2];
        a += w[k] * t[3];
      }
      Rgba8& p = dst[flipX ? width - 1 - x : x];
      if (a <= 0.0f) {
        p = {};
        continue;
      }
      p = {Byte(r / a), Byte(g / a), Byte(b / a), Byte(a)};
    }
  }
  return true;
}

}  // namespace engine
