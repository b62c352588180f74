#include "content/GameArt.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>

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

class AtlasSink : public ArtSink {
public:
  explicit AtlasSink(engine::TextureAtlas& target) : atlas(target) {}
  void Add(const std::string& name, const PixelPainter& painter, Vector2 pivot, float pixelsPerUnit) override {
    auto texture = painter.ToTexture();
    atlas.Add(name, *texture, pivot, pixelsPerUnit);
  }

private:
  engine::TextureAtlas& atlas;
};

std::optional<std::string>& ChosenCacheDirectory() {
  static std::optional<std::string> directory;
  return directory;
}

}  // namespace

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

const char* GameArt::SourceKey() { return MIRTHBAY_ART_SOURCE_HASH "-" MIRTHBAY_ART_CPU; }

void GameArt::Paint(engine::TextureAtlas& target) {
  AtlasSink sink(target);
  PieceArtist::PaintAll(sink);
  InterfaceArtist::PaintAll(sink);
  PopupArtist::PaintAll(sink);
  MapArtist::PaintAll(sink);
}

GameArt::GameArt() : atlas(2048, 2) {
  auto start = std::chrono::steady_clock::now();
  const std::string cache = ArtCache::PathIn(CacheDirectory());
  loadedFromCache = ArtCache::Load(cache, SourceKey(), atlas);
  if (!loadedFromCache) {
    atlas = engine::TextureAtlas(2048, 2);
    Paint(atlas);
    ArtCache::Save(cache, SourceKey(), atlas);
  }
  paintSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const GameArt& GameArt::Get() {
  static const GameArt art;
  return art;
}

engine::SpritePtr GameArt::Sprite(const std::string& name) const {
  engine::SpritePtr sprite = atlas.Find(name);
  if (!sprite) throw std::out_of_range("no sprite named \"" + name + "\" in the game art");
  return sprite;
}

}  // namespace KorrinMirthbay::content
