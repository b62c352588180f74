#pragma once
// Every picture of the game, painted once in code and packed into a few atlas pages. The
// first call to Get() loads the art from the cache on disk, or paints everything when the
// cache is missing or was painted by other code (and writes a fresh one); later calls return
// the same art.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"

namespace KorrinMirthbay::content {

class GameArt {
public:
  static const GameArt& Get();

  // The sprite of that name, e.g. "bubble/red", "piece/bomb", "ui/pause". A name that was
  // never painted is a content error: it throws std::out_of_range naming the sprite.
  engine::SpritePtr Sprite(const std::string& name) const;
  bool Has(const std::string& name) const { return atlas.Contains(name); }
  const engine::TextureAtlas& Atlas() const { return atlas; }
  // Seconds the painting (or the loading) took, for the start-up report.
  double PaintSeconds() const { return paintSeconds; }
  bool LoadedFromCache() const { return loadedFromCache; }

  // Where the art cache lives; set before the first Get(). Until set, it is the folder named
  // by MIRTHBAY_CACHE_DIR, else the default data folder (where the save and the sound cache
  // are). Empty: no cache.
  static void SetCacheDirectory(std::string directory);
  static std::string CacheDirectory();
  // Whether the art keeps its pixels; set before the first Get(). Runs that never draw (the
  // simulation, the bot) keep only the sprites' places and sizes: the pages are sizes only.
  static void SetPixelsKept(bool kept);
  static bool PixelsKept();
  // Paints every picture into the atlas.
  static void Paint(engine::TextureAtlas& atlas);
  // Names the code that paints the art; the cache is only read back under the same key.
  static const char* SourceKey();

  GameArt();

private:
  engine::TextureAtlas atlas;
  double paintSeconds = 0.0;
  bool loadedFromCache = false;
};

}  // namespace KorrinMirthbay::content
