#pragma once
// An RGBA8 image made in code. The pixels live in memory; a backend uploads them lazily the
// first time the texture is drawn, and again after the pixels changed (MarkChanged).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Math.h"

namespace engine {

// One pixel, bytes in memory order r, g, b, a (straight alpha).
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const { return Color::FromRgba8(r, g, b, a); }
};

// Integer pixel rectangle; in a texture its origin is the top-left pixel, rows go down.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const RectInt&) const = default;
};

class Texture {
public:
  // A transparent image of the given size (negative sizes count as 0).
  Texture(int width, int height);
  // Adopts pixels given row by row from the top; a buffer of the wrong length throws.
  Texture(int width, int height, std::vector<Rgba8> pixels);
  // A texture with a size and no pixels, for runs that never draw (the simulation, the bot):
  // reads give transparent pixels, writes are ignored and Pixels() is null.
  static std::shared_ptr<Texture> SizeOnly(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  bool HasPixels() const { return !pixels.empty(); }
  // Row-major from the top row; call MarkChanged after writing through Pixels().
  Rgba8* Pixels() { return pixels.data(); }
  const Rgba8* Pixels() const { return pixels.data(); }
  // Out-of-range reads give a transparent pixel, out-of-range writes are ignored.
  Rgba8 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 value);
  void Fill(Rgba8 value);
  // Copies src with its top-left corner at (dx, dy), clipped to this texture.
  void Blit(const Texture& src, int dx, int dy);
  void MarkChanged();

  // Unique over the process: a new texture or a change never repeats a stamp, so a draw
  // command holding (texture, stamp) tells whether what it shows is still the same.
  std::uint64_t Stamp() const { return stamp; }
  std::uint64_t Id() const { return id; }

  // Backend cache slot, so a draw finds its uploaded copy without a lookup.
  struct UploadSlot {
    std::uint64_t backendSerial = 0;
    void* handle = nullptr;  // not owned: the backend owns the uploaded copy
    std::uint64_t stamp = 0;
  };
  UploadSlot& Slot() const { return slot; }

private:
  int width;
  int height;
  std::vector<Rgba8> pixels;
  std::uint64_t id;
  std::uint64_t stamp;
  mutable UploadSlot slot;
};

}  // namespace engine
