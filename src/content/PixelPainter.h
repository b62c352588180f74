#pragma once
// A small software painter for the game's procedural art: shapes given as signed distance
// functions (in pixels, negative inside) are filled with anti-aliased edges and a per-pixel
// shade, composited "over" in premultiplied floats, then turned into an RGBA8 texture.
// Texture space: origin at the top-left pixel, y grows downwards.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/render/Texture.h"

namespace KorrinMirthbay::content {

using engine::Color;
using engine::Vector2;

class PixelPainter {
public:
  PixelPainter(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }

  // Fills the shape sdf(p) < 0 over the pixel box [x0, x1) x [y0, y1) (clipped). shade(p, d)
  // gives the straight-alpha colour at point p whose distance to the edge is d. feather widens
  // the edge for soft shapes.
  template <class Sdf, class Shade>
  void Fill(const Sdf& sdf, const Shade& shade, float x0, float y0, float x1, float y1, float feather = 1.0f);
  // Whole-canvas variant.
  template <class Sdf, class Shade>
  void Fill(const Sdf& sdf, const Shade& shade, float feather = 1.0f) {
    Fill(sdf, shade, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), feather);
  }
  // A flat colour.
  template <class Sdf>
  void FillColor(const Sdf& sdf, Color c, float feather = 1.0f) {
    Fill(
        sdf, [c](Vector2, float) { return c; }, feather);
  }

  // Blends one pixel (straight-alpha colour times coverage) over what is there.
  void Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.0f) return;
    float* px = &data[(static_cast<std::size_t>(y) * width + x) * 4];
    float k = 1.0f - a;
    px[0] = c.r * a + px[0] * k;
    px[1] = c.g * a + px[1] * k;
    px[2] = c.b * a + px[2] * k;
    px[3] = a + px[3] * k;
  }
  // Multiplies the alpha of every pixel by mask(p) in 0..1 (used to clip effects to a shape).
  template <class Mask>
  void MultiplyAlpha(const Mask& mask);

  std::unique_ptr<engine::Texture> ToTexture() const;

private:
  int width;
  int height;
  std::vector<float> data;  // premultiplied r, g, b, a
};

template <class Sdf, class Shade>
void PixelPainter::Fill(const Sdf& sdf, const Shade& shade, float x0, float y0, float x1, float y1, float feather) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(width, static_cast<int>(std::ceil(x1)));
  int iy1 = std::min(height, static_cast<int>(std::ceil(y1)));
  float inv = 1.0f / feather;
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      Vector2 p{x + 0.5f, y + 0.5f};
      float d = sdf(p);
      float coverage = std::clamp(0.5f - d * inv, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      Blend(x, y, shade(p, d), coverage);
    }
  }
}

template <class Mask>
void PixelPainter::MultiplyAlpha(const Mask& mask) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float m = std::clamp(mask(Vector2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      float* px = &data[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int i = 0; i < 4; ++i) px[i] *= m;
    }
  }
}

}  // namespace KorrinMirthbay::content
