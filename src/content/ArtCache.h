#pragma once
// The painted art on disk, so that a start loads it instead of painting it again: the atlas
// pages (transparent runs packed) and the sprite table, under a key that names the code that
// painted them. A missing file, another key or a damaged file all read as "no cache": the
// caller paints and writes a fresh one. Writes go to a side file that is renamed into place,
// so processes sharing the cache never see half a file.
#include <string>

#include "engine/render/TextureAtlas.h"

namespace KorrinMirthbay::content {

class ArtCache {
public:
  ArtCache() = delete;

  // The cache file in a folder; empty for an empty folder (no cache).
  static std::string PathIn(const std::string& directory);
  // Fills the atlas from the file when it holds art painted under this key. Without pixels the
  // pages are sizes only (Texture::SizeOnly) and the painted runs are skipped, not read.
  static bool Load(const std::string& path, const std::string& key, engine::TextureAtlas& atlas,
                   bool withPixels = true);
  // Holds the big pages packed, as Load leaves them: the renderer copies from them a region at
  // a time, so that the art is not held whole beside the renderer's copies.
  static void PackPages(const engine::TextureAtlas& atlas);
  // False (with a note in the log) when the file cannot be written; the game goes on.
  static bool Save(const std::string& path, const std::string& key, const engine::TextureAtlas& atlas);
};

}  // namespace KorrinMirthbay::content
