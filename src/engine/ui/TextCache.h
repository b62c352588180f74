#pragma once
// The strings a start draws, kept on disk as they were rasterised, so that the next start takes
// them from the file instead of rasterising them again (the first screen's texts are most of
// its first frame). The file holds the texts one run used in its first moments, under a key that
// names the fonts and the code that rasterises them; a missing file, another key or a damaged
// file all read as an empty cache. Writes go to a side file that is renamed into place.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/Font.h"

namespace engine {

class TextCache {
public:
  // The file in a folder; empty for an empty folder (no cache).
  static std::string PathIn(const std::string& directory);
  // The texts of the file when it was written under this key, else none (an empty cache that
  // still records and saves to path).
  static std::shared_ptr<TextCache> Load(const std::string& path, const std::string& key);

  // The string as kept, or null; a found string counts as used.
  std::shared_ptr<Font::Rendered> Find(const std::string& text, const Font::Style& style);
  // Adds a string rasterised now. One with letters no font had (a font still on its way) is
  // not kept: the next start may have them.
  void Keep(const std::string& text, const Font::Style& style, const std::shared_ptr<Font::Rendered>& rendered);
  // Writes the strings used since the load when some were new, and returns whether the file now
  // holds them (true with nothing to write). False, with a note in the log, when it cannot be written.
  bool SaveUsed();

  std::size_t Size() const { return entries.size(); }
  bool Loaded() const { return loaded; }

private:
  TextCache(std::string filePath, std::string cacheKey) : path(std::move(filePath)), key(std::move(cacheKey)) {}
  using Key = std::tuple<std::string, bool, int, int, int, int>;
  static Key KeyOf(const std::string& text, const Font::Style& style);
  struct Entry {
    std::shared_ptr<Font::Rendered> rendered;
    bool used = false;
  };
  bool Parse(const std::string& data);

  std::string path;
  std::string key;
  std::map<Key, Entry> entries;
  bool loaded = false;
  bool added = false;
};

}  // namespace engine
