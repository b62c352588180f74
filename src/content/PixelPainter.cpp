/*
 * Allocates a zeroed float canvas and converts it to the straight-alpha bytes of a texture.
 */
#include "content/PixelPainter.h"

namespace KorrinMirthbay::content {

PixelPainter::PixelPainter(int w, int h)
    : width(std::max(0, w)), height(std::max(0, h)), data(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

std::unique_ptr<engine::Texture> PixelPainter::ToTexture() const {
  std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const float* px = &data[i * 4];
    float a = std::clamp(px[3], 0.0f, 1.0f);
    auto channel = [a](float premultiplied) {
      // Divides the stored alpha back out: 0.25 at alpha 0.5 becomes 0.5, written as 128. Nearly
      // transparent pixels turn black instead of dividing by zero.
      float straight = a > 1e-6f ? premultiplied / a : 0.0f;
      return static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
    };
    pixels[i] = {channel(px[0]), channel(px[1]), channel(px[2]), static_cast<std::uint8_t>(std::lround(a * 255.0f))};
  }
  return std::make_unique<engine::Texture>(width, height, std::move(pixels));
}

}  // namespace KorrinMirthbay::content
