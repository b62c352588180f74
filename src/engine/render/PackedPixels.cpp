/*
 * Stores an image as separately compressed tiles and gives back all of it or one region. AddBand
 * cuts rows into tiles and appends them in row-major order, and reading has to wait until
 * Complete. CopyRegion first looks for the same region among those kept, and otherwise has
 * Assemble join it from tiles that Inflated supplies. Both caches drop their least recently used
 * entry, judged by the shared counter reads. The const readers change these caches without a lock,
 * so one image must not be read from two threads at once.
 */
#include "engine/render/PackedPixels.h"

#include <algorithm>
#include <cstring>

#if MIRTHBAY_HAVE_ZLIB
#include <zlib.h>
#endif

namespace engine {

namespace {
#if MIRTHBAY_HAVE_ZLIB
// The fastest level: a tenth of the size already, and a start that loads the art stays quick.
constexpr int kLevel = 1;
#endif
}  // namespace

bool PackedPixels::Available() {
#if MIRTHBAY_HAVE_ZLIB
  return true;
#else
  return false;
#endif
}

std::unique_ptr<PackedPixels> PackedPixels::Pack(int width, int height, const Rgba8* pixels) {
  if (!Available()) return nullptr;
  auto packed = std::make_unique<PackedPixels>(width, height);
  for (int band = 0; !packed->Complete(); ++band) {
    // A failed band drops the half-built image with its owner, so the caller gets a whole image or
    // null.
    if (!packed->AddBand(pixels + static_cast<std::size_t>(band) * kTile * static_cast<std::size_t>(width)))
      return nullptr;
  }
  return packed;
}

PackedPixels::PackedPixels(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {}

PackedPixels::~PackedPixels() = default;

// A height of 130 gives bands of 64, 64 and 2 rows; TileWidth cuts the last column in the same
// way.
int PackedPixels::BandRows(int band) const { return std::min(kTile, height - band * kTile); }

bool PackedPixels::Complete() const { return bandsAdded * kTile >= height; }

int PackedPixels::TileWidth(int column) const { return std::min(kTile, width - column * kTile); }

bool PackedPixels::AddBand(const Rgba8* rows) {
  if (failed || Complete()) return false;
#if MIRTHBAY_HAVE_ZLIB
  const int rowCount = BandRows(bandsAdded);
  std::vector<Rgba8> tile;
  for (int column = 0; column < TilesAcross(); ++column) {
    const int w = TileWidth(column);
    tile.resize(static_cast<std::size_t>(w) * rowCount);
    for (int y = 0; y < rowCount; ++y) {
      std::memcpy(static_cast<void*>(tile.data() + static_cast<std::size_t>(y) * w),
                  rows + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(column) * kTile,
                  static_cast<std::size_t>(w) * sizeof(Rgba8));
    }
    const auto sourceBytes = static_cast<uLong>(tile.size() * sizeof(Rgba8));
    // Goes in as the room available, the worst case for this input, and comes back as the length
    // used, which the buffer is then cut to.
    uLongf packedBytes = compressBound(sourceBytes);
    std::vector<std::uint8_t> out(packedBytes);
    if (compress2(out.data(), &packedBytes, reinterpret_cast<const Bytef*>(tile.data()), sourceBytes, kLevel) != Z_OK) {
      // Tiles of this band may already be in the list, so a retry would shift the row-major index
      // of those that follow. The flag makes later calls refuse instead.
      failed = true;
      return false;
    }
    out.resize(packedBytes);
    out.shrink_to_fit();
    tiles.push_back(std::move(out));
  }
  ++bandsAdded;
  return true;
#else
  (void)rows;
  failed = true;
  return false;
#endif
}

// The pointer stays good until the tile's slot is reused or Unpack clears the cache, so callers
// copy from it before asking for another tile.
const Rgba8* PackedPixels::Inflated(int tile) const {
  ++reads;
  for (Kept& k : kept) {
    if (k.tile == tile) {
      k.used = reads;
      return k.pixels.data();
    }
  }
  Kept* slot = nullptr;
  if (kept.size() < kKeptTiles) {
    slot = &kept.emplace_back();
  } else {
    slot = &*std::min_element(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  }
  const int column = tile % TilesAcross();
  const int band = tile / TilesAcross();
  slot->tile = tile;
  slot->used = reads;
  // Sized to the tile's real extent, since edge tiles are smaller and uncompress is told this size
  // as its room.
  slot->pixels.assign(static_cast<std::size_t>(TileWidth(column)) * BandRows(band), Rgba8{});
#if MIRTHBAY_HAVE_ZLIB
  const std::vector<std::uint8_t>& in = tiles[static_cast<std::size_t>(tile)];
  auto size = static_cast<uLongf>(slot->pixels.size() * sizeof(Rgba8));
  if (uncompress(reinterpret_cast<Bytef*>(slot->pixels.data()), &size, in.data(), static_cast<uLong>(in.size())) !=
      Z_OK) {
    std::fill(slot->pixels.begin(), slot->pixels.end(), Rgba8{});  // unreadable: transparent, never garbage
  }
#endif
  return slot->pixels.data();
}

void PackedPixels::CopyRegion(RectInt region, Rgba8* out) const {
  // An unfinished image or an empty region leaves out untouched, with no sign to the caller.
  if (!Complete() || region.width <= 0 || region.height <= 0) return;
  const std::size_t count = static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height);
  ++reads;
  for (KeptRegion& k : keptRegions) {
    // Only an exact match counts; a region lying inside a kept one is assembled anew.
    if (k.region == region) {
      k.used = reads;
      std::memcpy(static_cast<void*>(out), k.pixels.data(), count * sizeof(Rgba8));
      return;
    }
  }
  Assemble(region, out);
  // Sprites are kept; single pixels and slivers (a pixel read now and then) are not worth it.
  if (count >= kTile && count * sizeof(Rgba8) <= kKeptRegionBytes) KeepRegion(region, out);
}

// CopyRegion has capped the region well below the total budget, so evicting makes room. At four
// bytes a pixel the budget holds six regions of 128 x 128.
void PackedPixels::KeepRegion(RectInt region, const Rgba8* pixels) const {
  const std::size_t count = static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height);
  while (!keptRegions.empty() && keptRegionBytes + count * sizeof(Rgba8) > kKeptRegionsBytes) {
    auto oldest = std::min_element(keptRegions.begin(), keptRegions.end(),
                                   [](const KeptRegion& a, const KeptRegion& b) { return a.used < b.used; });
    // Subtracted before the entry is overwritten, while its size can still be read. The last entry
    // then fills the gap, as eviction goes by used and not by position.
    keptRegionBytes -= oldest->pixels.size() * sizeof(Rgba8);
    *oldest = std::move(keptRegions.back());
    keptRegions.pop_back();
  }
  keptRegions.push_back({region, reads, std::vector<Rgba8>(pixels, pixels + count)});
  keptRegionBytes += count * sizeof(Rgba8);
}

void PackedPixels::Assemble(RectInt region, Rgba8* out) const {
  // The region must lie inside the image, as tile indices are not checked. With x 60 and width 10,
  // columns 0 and 1 are visited: pixels 60 to 63 come from the first, 64 to 69 from the second.
  const int firstColumn = region.x / kTile;
  const int lastColumn = (region.x + region.width - 1) / kTile;
  const int firstBand = region.y / kTile;
  const int lastBand = (region.y + region.height - 1) / kTile;
  for (int band = firstBand; band <= lastBand; ++band) {
    const int y0 = std::max(region.y, band * kTile);
    const int y1 = std::min(region.y + region.height, band * kTile + BandRows(band));
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const int x0 = std::max(region.x, column * kTile);
      const int x1 = std::min(region.x + region.width, column * kTile + TileWidth(column));
      const int tw = TileWidth(column);
      const Rgba8* tile = Inflated(band * TilesAcross() + column);
      for (int y = y0; y < y1; ++y) {
        // The two sides step differently: out moves region.width pixels a row, the tile its own
        // width tw.
        std::memcpy(static_cast<void*>(out + static_cast<std::size_t>(y - region.y) * region.width + (x0 - region.x)),
                    tile + static_cast<std::size_t>(y - band * kTile) * tw + (x0 - column * kTile),
                    static_cast<std::size_t>(x1 - x0) * sizeof(Rgba8));
      }
    }
  }
}

void PackedPixels::Unpack(Rgba8* out) const {
  if (!Complete()) return;
  Assemble({0, 0, width, height}, out);
  // A whole read leaves nothing worth keeping inflated.
  kept.clear();
  // Clearing alone would keep the vector's own storage. The kept regions are a separate cache and
  // stay.
  kept.shrink_to_fit();
}

std::size_t PackedPixels::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& t : tiles) bytes += t.capacity();
  for (const Kept& k : kept) bytes += k.pixels.capacity() * sizeof(Rgba8);
  // Kept regions are counted by the running total, so code that adds or removes one must adjust it
  // too.
  return bytes + keptRegionBytes;
}

}  // namespace engine
