/*
 * Builds the atlas that holds the game's sprites and hands them out by name. The constructor tries
 * the disk cache first; on a miss the artists paint into a sink, which sorts the pictures and adds
 * them to the atlas, and the result is saved for the next run. The chosen cache folder and the
 * choice to keep pixels live in function-local statics, which the constructor reads once while it
 * builds the art.
 */
#include "content/GameArt.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "content/ArtCache.h"
#include "content/ArtSink.h"
#include "content/ArtSourceHash.h"
#include "content/InterfaceArtist.h"
#include "content/MapArtist.h"
#include "content/PieceArtist.h"
#include "content/PopupArtist.h"
#include "engine/platform/DataDirectory.h"

namespace KorrinMirthbay::content {

namespace {

// Collects the pictures and packs them tallest first, which fills the atlas's shelves far
// better than the order the artists paint in.
class AtlasSink : public ArtSink {
public:
  explicit AtlasSink(engine::TextureAtlas& target) : atlas(target) {}
  void Add(const std::string& name, const PixelPainter& painter, Vector2 pivot, float pixelsPerUnit) override {
    pictures.push_back({name, painter.ToTexture(), pivot, pixelsPerUnit});
  }
  void Pack() {
    // Height decides first, then width: 32 wide by 128 high goes before 64 by 64, and 100 by 64
    // goes before 64 by 64 too. The sort is stable, so pictures of equal size keep their painting
    // order and the layout is repeatable.
    std::stable_sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
      return a.image->Height() != b.image->Height() ? a.image->Height() > b.image->Height()
                                                    : a.image->Width() > b.image->Width();
    });
    for (const Picture& p : pictures) atlas.Add(p.name, *p.image, p.pivot, p.pixelsPerUnit);
    pictures.clear();
    atlas.Shrink();
  }

private:
  struct Picture {
    std::string name;
    std::shared_ptr<engine::Texture> image;
    Vector2 pivot;
    float pixelsPerUnit;
  };
  // Held by reference, so the atlas must outlive the sink; it receives nothing until Pack() runs.
  engine::TextureAtlas& atlas;
  std::vector<Picture> pictures;
};

// An unset optional means nobody has chosen a folder, which differs from a chosen empty string:
// the latter is returned as it is and stops the search for a default.
std::optional<std::string>& ChosenCacheDirectory() {
  static std::optional<std::string> directory;
  return directory;
}

bool& ChosenPixelsKept() {
  static bool kept = true;
  return kept;
}

}  // namespace

void GameArt::SetPixelsKept(bool kept) { ChosenPixelsKept() = kept; }

bool GameArt::PixelsKept() { return ChosenPixelsKept(); }

void GameArt::SetCacheDirectory(std::string directory) { ChosenCacheDirectory() = std::move(directory); }

std::string GameArt::CacheDirectory() {
  if (ChosenCacheDirectory()) return *ChosenCacheDirectory();
  if (const char* env = std::getenv("MIRTHBAY_CACHE_DIR")) return env;
  return engine::DefaultDataDirectory();
}

// The painting's last bit of rounding differs between CPUs, so a cache painted on one kind of
// CPU (a shared home folder, a copied save) is repainted rather than taken on another.
#if defined(__x86_64__)
#define MIRTHBAY_ART_CPU "x86_64"
#elif defined(__aarch64__)
#define MIRTHBAY_ART_CPU "aarch64"
#elif defined(__arm__)
#define MIRTHBAY_ART_CPU "arm"
#elif defined(__wasm__)
#define MIRTHBAY_ART_CPU "wasm"
#else
#define MIRTHBAY_ART_CPU "other"
#endif

// The literals join at compile time into the source hash, a dash and the CPU name, for example a
// key ending in "-x86_64".
const char* GameArt::SourceKey() { return MIRTHBAY_ART_SOURCE_HASH "-" MIRTHBAY_ART_CPU; }

void GameArt::Paint(engine::TextureAtlas& target) {
  AtlasSink sink(target);
  PieceArtist::PaintAll(sink);
  InterfaceArtist::PaintAll(sink);
  PopupArtist::PaintAll(sink);
  MapArtist::PaintAll(sink);
  sink.Pack();
}

GameArt::GameArt() : atlas(2048, 2) {
  auto start = std::chrono::steady_clock::now();
  const std::string cache = ArtCache::PathIn(CacheDirectory());
  loadedFromCache = ArtCache::Load(cache, SourceKey(), atlas, PixelsKept());
  if (!loadedFromCache) {
    // Starts again from an empty atlas, so that nothing a failed load may have put there mixes
    // with the painting.
    atlas = engine::TextureAtlas(2048, 2);
    Paint(atlas);
    // Saving comes before the pages are packed or swapped for sizes, while the atlas still has its
    // painted pixels.
    ArtCache::Save(cache, SourceKey(), atlas);
    if (PixelsKept()) ArtCache::PackPages(atlas);
    if (!PixelsKept()) {
      // Painted for the cache; this run keeps the places only.
      std::vector<std::shared_ptr<engine::Texture>> pages;
      for (std::size_t p = 0; p < atlas.PageCount(); ++p) {
        pages.push_back(engine::Texture::SizeOnly(atlas.Page(p)->Width(), atlas.Page(p)->Height()));
      }
      // A copy, because Restore replaces the contents of the very atlas these entries come from.
      const auto entries = atlas.Entries();
      atlas.Restore(std::move(pages), entries);
    }
  }
  paintSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const GameArt& GameArt::Get() {
  // Built on the first call, once even when several threads ask together, and alive until the
  // program ends.
  static const GameArt art;
  return art;
}

engine::SpritePtr GameArt::Sprite(const std::string& name) const {
  engine::SpritePtr sprite = atlas.Find(name);
  if (!sprite) throw std::out_of_range("no sprite named \"" + name + "\" in the game art");
  return sprite;
}

}  // namespace KorrinMirthbay::content
