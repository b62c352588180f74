#pragma once
// The interface's fonts (DejaVu Sans and DejaVu Sans Bold through SDL_ttf) and the strings
// rendered with them. A string is rasterised once per style into white textures (one for
// the letters, one for their outline) that the text tints when drawn, so colour and fades
// never re-render; the same string in the same style is shared and kept for a while after
// its last user lets go, so counters cycling through values do not render again.
//
// DejaVu has no CJK letters, so a line is cut into runs by which font provides each
// character: DejaVu's own runs stay in DejaVu, the rest are drawn with Droid Sans Fallback at
// the same size and outline, all on one baseline.
//
// The font files are found at run time in MIRTHBAY_FONT_DIR, then the usual system paths.
// A missing font is logged once as an error; texts then draw nothing. The fallback is looked
// for in MIRTHBAY_FALLBACK_FONT_DIR, then the system paths, the first time a text needs it;
// without it one warning is logged and such letters draw as DejaVu's empty boxes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

class TextCache;

class Font {
public:
  enum class Align { Left, Center, Right };

  struct Style {
    bool Bold = false;
    int PixelSize = 32;     // font size in output pixels
    int OutlinePixels = 0;  // 0 for none
    int WrapWidth = 0;      // pixels; 0 keeps each paragraph on one line
    Align LineAlign = Align::Left;
    bool operator==(const Style&) const = default;
  };

  // A rendered string: two textures of the same size (the outline one only with an
  // outline). The letters' block starts Padding pixels in from each edge.
  struct Rendered {
    std::shared_ptr<Texture> Fill;
    std::shared_ptr<Texture> Outline;
    int Width = 0;
    int Height = 0;
    int Padding = 0;
    int LineCount = 0;
    bool UsedFallback = false;  // some letters came from the fallback font
    bool WordCut = false;       // a word of a spaced script was cut between letters to fit the line
    std::string Missing;        // letters neither font has, as they were in the text (they show as boxes)
  };

  // Searches SearchFolders() and FallbackSearchFolders(), or the given folders only.
  Font();
  explicit Font(std::vector<std::string> folders, std::vector<std::string> fallbackFolders = FallbackSearchFolders());
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Where the regular or bold face lives in the folders, or "" when it is in none.
  static std::string FindFontFile(bool bold, const std::vector<std::string>& folders = SearchFolders());
  // Folders searched, in order.
  static std::vector<std::string> SearchFolders();
  // Where the fallback face lives in the folders, or "" when it is in none.
  static std::string FindFallbackFile(const std::vector<std::string>& folders = FallbackSearchFolders());
  static std::vector<std::string> FallbackSearchFolders();

  // The rendered string, from the cache or rendered now. Null when no font is available
  // or the text is empty.
  std::shared_ptr<const Rendered> Render(const std::string& text, const Style& style);
  bool Available();

  // Rasterisations done so far (cache hits do not count).
  std::int64_t RenderCount() const { return renderCount; }
  std::size_t CachedCount() const { return cache.size(); }
  // Strings no text uses any more are dropped beyond this many cached entries.
  void SetCacheLimit(std::size_t limit) { cacheLimit = limit; }
  // Strings kept on disk by an earlier start (none: null): one found there is not rasterised
  // again, and each one rasterised is added to it.
  void UseTextCache(std::shared_ptr<TextCache> kept) { textCache = std::move(kept); }

private:
  struct Key {
    std::string text;
    Style style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::shared_ptr<Rendered> rendered;
    std::uint64_t lastUse = 0;
  };

  enum class FaceKind { Regular, Bold, Fallback, FallbackBold };
  // A stretch of a line drawn with one face.
  struct Run {
    std::string text;
    bool fallback = false;
  };
  // The faces of one style: the main face and, when the text needs it, the fallback.
  struct StyleFaces {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;
    TTF_Font* fallbackFill = nullptr;
    TTF_Font* fallbackOutline = nullptr;
  };

  TTF_Font* Face(bool bold, int pixelSize, int outline);
  TTF_Font* FallbackFace(bool bold, int pixelSize, int outline);
  TTF_Font* Open(FaceKind kind, int pixelSize, int outline);
  bool EnsureInit();
  bool EnsureFallback();
  std::shared_ptr<Rendered> Rasterise(const std::string& text, const Style& style);
  static std::vector<Run> SplitRuns(const StyleFaces& set, const std::string& line);
  static int LineWidth(const StyleFaces& set, const std::string& line);
  // Returns whether a word of a spaced script had to be cut between letters.
  static bool WrapLines(const StyleFaces& set, const std::string& text, int wrapWidth, std::vector<std::string>& out);
  void Evict();

  std::vector<std::string> folders;
  std::vector<std::string> fallbackFolders;
  bool initTried = false;
  bool initOk = false;
  bool fallbackTried = false;
  std::string regularPath;
  std::string boldPath;
  std::string fallbackPath;
  std::map<std::tuple<FaceKind, int, int>, TTF_Font*> faces;
  std::unordered_map<Key, Entry, KeyHash> cache;
  std::uint64_t useClock = 0;
  std::size_t cacheLimit = 256;
  std::int64_t renderCount = 0;
  std::shared_ptr<TextCache> textCache;
};

}  // namespace engine
