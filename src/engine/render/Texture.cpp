#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextStamp{1};
std::atomic<std::uint64_t> nextId{1};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int w, int h)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      id(nextId++),
      stamp(nextStamp++) {}

Texture::Texture(int w, int h, std::vector<Rgba8> data) : Texture(0, 0) {
  if (w < 0 || h < 0 || data.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    throw std::invalid_argument("texture of " + std::to_string(w) + "x" + std::to_string(h) + " given " +
                                std::to_string(data.size()) + " pixels");
  }
  width = w;
  height = h;
  pixels = std::move(data);
}

std::shared_ptr<Texture> Texture::SizeOnly(int w, int h) {
  auto texture = std::make_shared<Texture>(0, 0);
  texture->width = std::max(w, 0);
  texture->height = std::max(h, 0);
  return texture;
}

Texture::~Texture() {
  if (slot.handle) RenderBackend::ForgetTextureEverywhere(id);
}

Rgba8 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {};
  return pixels[static_cast<std::size_t>(y) * width + x];
}

void Texture::SetPixel(int x, int y, Rgba8 value) {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
  pixels[static_cast<std::size_t>(y) * width + x] = value;
  MarkChanged();
}

void Texture::Fill(Rgba8 value) {
  std::fill(pixels.begin(), pixels.end(), value);
  MarkChanged();
}

void Texture::Blit(const Texture& src, int dx, int dy) {
  const int x0 = std::max(0, dx);
  const int y0 = std::max(0, dy);
  const int x1 = std::min(width, dx + src.width);
  const int y1 = std::min(height, dy + src.height);
  if (x0 >= x1 || y0 >= y1 || pixels.empty()) return;
  for (int y = y0; y < y1; ++y) {
    Rgba8* to = pixels.data() + static_cast<std::size_t>(y) * width + x0;
    if (src.pixels.empty()) {
      std::fill(to, to + (x1 - x0), Rgba8{});
      continue;
    }
    const Rgba8* from = src.pixels.data() + static_cast<std::size_t>(y - dy) * src.width + (x0 - dx);
    std::copy(from, from + (x1 - x0), to);
  }
  MarkChanged();
}

void Texture::MarkChanged() { stamp = nextStamp++; }

}  // namespace engine
