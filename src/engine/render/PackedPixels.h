#pragma once
// An image held compressed in square tiles, for a big atlas page that a renderer copies from a
// region at a time: the painted art packs to about a tenth of its size, and a region is read
// back by inflating only the tiles under it. The small regions read lately are kept inflated, as
// the same sprites are read again and again (a sprite at each new size of a tween).
// Without a compressor (the browser build) nothing packs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class PackedPixels {
public:
  static constexpr int kTile = 64;

  // False where the build has no compressor: Pack and the band-by-band build then fail.
  static bool Available();
  // Packs whole pixels (width x height, rows from the top); null without a compressor.
  static std::unique_ptr<PackedPixels> Pack(int width, int height, const Rgba8* pixels);

  // An empty image to be filled band by band (AddBand), top to bottom.
  PackedPixels(int width, int height);
  ~PackedPixels();
  PackedPixels(const PackedPixels&) = delete;
  PackedPixels& operator=(const PackedPixels&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  // The rows of the next band: kTile of them (fewer for the last), width pixels each. False
  // when every band is in or the compressor failed.
  bool AddBand(const Rgba8* rows);
  // Rows a band has: kTile, or what is left at the bottom.
  int BandRows(int band) const;
  int BandsAdded() const { return bandsAdded; }
  bool Complete() const;

  // Writes every pixel into out (width * height of them).
  void Unpack(Rgba8* out) const;
  // Writes region (inside the image) into out, region.width pixels a row, rows from the top.
  void CopyRegion(RectInt region, Rgba8* out) const;
  // Memory held: the packed tiles and what is kept inflated.
  std::size_t Bytes() const;

private:
  struct Kept {
    int tile = -1;
    std::uint64_t used = 0;
    std::vector<Rgba8> pixels;
  };
  struct KeptRegion {
    RectInt region;
    std::uint64_t used = 0;
    std::vector<Rgba8> pixels;
  };
  void Assemble(RectInt region, Rgba8* out) const;
  void KeepRegion(RectInt region, const Rgba8* pixels) const;
  int TilesAcross() const { return (width + kTile - 1) / kTile; }
  int TileWidth(int column) const;
  // The tile's pixels (its own width a row), inflated now or kept from an earlier read.
  const Rgba8* Inflated(int tile) const;

  int width;
  int height;
  int bandsAdded = 0;
  bool failed = false;
  std::vector<std::vector<std::uint8_t>> tiles;  // row-major over the tile grid
  static constexpr std::size_t kKeptTiles = 8;
  mutable std::vector<Kept> kept;
  // Regions up to kKeptRegionBytes each, kKeptRegionsBytes in all.
  static constexpr std::size_t kKeptRegionBytes = std::size_t{64} << 10;
  static constexpr std::size_t kKeptRegionsBytes = std::size_t{384} << 10;
  mutable std::vector<KeptRegion> keptRegions;
  mutable std::size_t keptRegionBytes = 0;
  mutable std::uint64_t reads = 0;
};

}  // namespace engine
