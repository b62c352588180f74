#pragma once
// An RGBA8 image made in code. The pixels live in memory; a backend uploads them lazily the
// first time the texture is drawn, and again after the pixels changed (MarkChanged). A big page
// may be held packed instead (PackedPixels): read a region at a time, or unpacked on first
// use of Pixels().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Math.h"

namespace engine {

class PackedPixels;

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
  // Adopts packed pixels (their size is the texture's); they stay packed until Pixels() is used.
  explicit Texture(std::unique_ptr<PackedPixels> packedPixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  bool HasPixels() const { return !pixels.empty() || packed != nullptr; }
  // Row-major from the top row; call MarkChanged after writing through Pixels(). Packed pixels
  // are unpacked first (and the packed copy dropped where they may be written).
  Rgba8* Pixels() {
    if (packed) TakeUnpacked();
    return pixels.data();
  }
  const Rgba8* Pixels() const {
    if (pixels.empty() && packed) Unpack();
    return pixels.data();
  }
  // Holds the pixels packed and frees them, for a big page read a region at a time (the
  // renderer keeps its own copy of what it draws). False, keeping them, where nothing packs.
  bool Pack() const;
  // Memory the pixels take, packed or not.
  std::size_t HeldBytes() const;
  // True while the pixels are held packed only.
  bool IsPacked() const { return pixels.empty() && packed != nullptr; }
  // Copies region, clamped to the texture, into out (rows from the top) and returns the
  // clamped region; packed pixels are read without unpacking the rest.
  RectInt CopyRegion(RectInt region, std::vector<Rgba8>& out) const;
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
  void Unpack() const;
  void TakeUnpacked();

  int width;
  int height;
  // Mutable: packing and unpacking change how the same pixels are held, never what they are.
  mutable std::vector<Rgba8> pixels;
  mutable std::unique_ptr<PackedPixels> packed;
  std::uint64_t id;
  std::uint64_t stamp;
  mutable UploadSlot slot;
};

}  // namespace engine
