/*
 * Holds an image as plain pixels, as a packed copy or as both, and moves between these forms on
 * demand. A const read through Pixels() unpacks beside the packed copy and keeps both; the
 * non-const one drops the packed copy, because a write would leave it out of date. Ids and stamps
 * come from process-wide atomic counters, and the drawing methods here finish with MarkChanged to
 * take a new stamp.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/PackedPixels.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextStamp{1};
std::atomic<std::uint64_t> nextId{1};

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and is stored as 128.
// Values outside 0..1 saturate.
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
  // Negative sizes are tested first because the cast would turn them into huge numbers. The
  // product is taken in size_t, so large sizes do not overflow int.
  if (w < 0 || h < 0 || data.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    throw std::invalid_argument("texture of " + std::to_string(w) + "x" + std::to_string(h) + " given " +
                                std::to_string(data.size()) + " pixels");
  }
  width = w;
  height = h;
  pixels = std::move(data);
}

std::shared_ptr<Texture> Texture::SizeOnly(int w, int h) {
  // Starts at 0 by 0 so that no pixel buffer is made, then sets the size. At 4 bytes a pixel, a
  // 4096 by 4096 image would otherwise take 64 MiB.
  auto texture = std::make_shared<Texture>(0, 0);
  texture->width = std::max(w, 0);
  texture->height = std::max(h, 0);
  return texture;
}

Texture::Texture(std::unique_ptr<PackedPixels> packedPixels) : Texture(0, 0) {
  if (!packedPixels) return;
  width = packedPixels->Width();
  height = packedPixels->Height();
  packed = std::move(packedPixels);
}

void Texture::Unpack() const {
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  packed->Unpack(pixels.data());
}

void Texture::TakeUnpacked() {
  // A const read may have unpacked the pixels already; then only the packed copy has to go.
  if (pixels.empty()) Unpack();
  packed.reset();
}

bool Texture::Pack() const {
  // A packed copy left beside unpacked pixels by a const read is used again, since the non-const
  // Pixels() would have dropped it.
  if (!packed) {
    if (pixels.empty()) return false;
    packed = PackedPixels::Pack(width, height, pixels.data());
    if (!packed) return false;
  }
  pixels = {};
  return true;
}

std::size_t Texture::HeldBytes() const { return pixels.capacity() * sizeof(Rgba8) + (packed ? packed->Bytes() : 0); }

RectInt Texture::CopyRegion(RectInt region, std::vector<Rgba8>& out) const {
  const int x0 = std::clamp(region.x, 0, width);
  const int y0 = std::clamp(region.y, 0, height);
  // The far edge is clamped from x0, not from 0, so a negative width gives an empty region: x = 10
  // with width -5 ends at 10.
  const int x1 = std::clamp(region.x + region.width, x0, width);
  const int y1 = std::clamp(region.y + region.height, y0, height);
  const RectInt clamped{x0, y0, x1 - x0, y1 - y0};
  out.resize(static_cast<std::size_t>(clamped.width) * static_cast<std::size_t>(clamped.height));
  if (out.empty()) return clamped;
  if (IsPacked()) {
    packed->CopyRegion(clamped, out.data());
  } else if (pixels.empty()) {
    std::fill(out.begin(), out.end(), Rgba8{});
  } else {
    for (int y = 0; y < clamped.height; ++y) {
      const Rgba8* from = pixels.data() + static_cast<std::size_t>(y0 + y) * width + x0;
      std::copy(from, from + clamped.width, out.begin() + static_cast<std::ptrdiff_t>(y) * clamped.width);
    }
  }
  return clamped;
}

Texture::~Texture() {
  if (slot.handle) RenderBackend::ForgetTextureEverywhere(id);
}

Rgba8 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !HasPixels()) return {};
  // Reads a region of one pixel, so the texture stays packed.
  if (IsPacked()) {
    Rgba8 one;
    packed->CopyRegion({x, y, 1, 1}, &one);
    return one;
  }
  return pixels[static_cast<std::size_t>(y) * width + x];
}

void Texture::SetPixel(int x, int y, Rgba8 value) {
  if (x < 0 || y < 0 || x >= width || y >= height || !HasPixels()) return;
  Pixels();  // unpacked, to be written
  pixels[static_cast<std::size_t>(y) * width + x] = value;
  MarkChanged();
}

void Texture::Fill(Rgba8 value) {
  Pixels();  // unpacked, to be written
  std::fill(pixels.begin(), pixels.end(), value);
  MarkChanged();
}

void Texture::Blit(const Texture& src, int dx, int dy) {
  const int x0 = std::max(0, dx);
  const int y0 = std::max(0, dy);
  const int x1 = std::min(width, dx + src.width);
  const int y1 = std::min(height, dy + src.height);
  if (x0 >= x1 || y0 >= y1 || !HasPixels()) return;
  Pixels();  // unpacked, to be written
  // src is const, so reading it leaves its packed copy in place. A source without pixels writes
  // transparent ones over the target, and nothing is blended in either case.
  const Rgba8* source = src.HasPixels() ? src.Pixels() : nullptr;
  for (int y = y0; y < y1; ++y) {
    Rgba8* to = pixels.data() + static_cast<std::size_t>(y) * width + x0;
    if (!source) {
      std::fill(to, to + (x1 - x0), Rgba8{});
      continue;
    }
    // Skips the part of the source cut off at the left and top: with dx = -3, x0 is 0 and copying
    // starts at source column 3.
    const Rgba8* from = source + static_cast<std::size_t>(y - dy) * src.width + (x0 - dx);
    std::copy(from, from + (x1 - x0), to);
  }
  MarkChanged();
}

void Texture::MarkChanged() {
  // A packed copy kept beside unpacked pixels no longer shows them.
  if (!pixels.empty()) packed.reset();
  stamp = nextStamp++;
}

}  // namespace engine
