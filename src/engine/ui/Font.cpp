#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/ui/TextCache.h"

namespace engine {

namespace {
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
// Debian's fonts-droid-fallback ships the full face; other systems name it without "Full".
constexpr const char* kFallbackFiles[] = {"DroidSansFallbackFull.ttf", "DroidSansFallback.ttf"};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Renders one line in white and returns it as RGBA32, or null for an empty line.
SurfacePtr RenderLine(TTF_Font* face, const std::string& line) {
  if (line.empty()) return nullptr;
  SurfacePtr raw(TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Adds a white line's coverage into the texture at (dx, dy), keeping the larger alpha where
// lines overlap (outlines of neighbouring lines touch).
void Stamp(Texture& target, const SDL_Surface& line, int dx, int dy) {
  const auto* bytes = static_cast<const std::uint8_t*>(line.pixels);
  for (int y = 0; y < line.h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= target.Height()) continue;
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * line.pitch;
    for (int x = 0; x < line.w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= target.Width()) continue;
      std::uint8_t a = row[x * 4 + 3];
      Rgba8& out = target.Pixels()[ty * target.Width() + tx];
      if (a > out.a) out = Rgba8{255, 255, 255, a};
    }
  }
}

// Byte length of the UTF-8 sequence starting with lead.
std::size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// The code point starting at pos and its byte length; a malformed sequence reads as one
// replacement character per byte, as the font library draws it.
char32_t DecodeAt(const std::string& s, std::size_t pos, std::size_t& length) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(s[pos]);
  length = CodePointLength(lead);
  if (length == 1) {
    return lead < 0x80 ? lead : kReplacement;
  }
  if (pos + length > s.size()) {
    length = 1;
    return kReplacement;
  }
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) {
      length = 1;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  return cp;
}

// Marks that belong to the letter before them (combining accents, variation selectors, joiners)
// stay in that letter's run, whichever font it is.
bool AttachesToPrevious(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x200B && cp <= 0x200D) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0x20D0 && cp <= 0x20FF);
}

bool Provides(TTF_Font* face, char32_t cp) {
  return face && cp <= 0x10FFFF && TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) != 0;
}

// Whether some letter of the text is missing from the face (controls and marks do not count).
bool LacksSomeLetter(TTF_Font* face, const std::string& text) {
  for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length) {
    char32_t cp = DecodeAt(text, pos, length);
    if (cp >= 0x20 && !AttachesToPrevious(cp) && !Provides(face, cp)) return true;
  }
  return false;
}

// Chinese and Japanese letters, and their punctuation, may end a line anywhere.
bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Whether a line may break at byte `at` of the word without cutting a word of a spaced script.
bool BreaksAnywhere(const std::string& word, std::size_t at) {
  std::size_t length = 1;
  return at < word.size() && IsCjk(DecodeAt(word, at, length));
}

// Whether the letter before byte `at` is one after which a line may end.
bool AfterBreakable(const std::string& word, std::size_t at) {
  if (at == 0 || at > word.size()) return false;
  std::size_t start = at - 1;
  while (start > 0 && (static_cast<unsigned char>(word[start]) & 0xC0) == 0x80) --start;
  std::size_t length = 1;
  char32_t cp = DecodeAt(word, start, length);
  return IsCjk(cp) || cp == '-' || cp == '/';
}

int TextWidth(TTF_Font* face, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(face, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string JoinFolders(const std::vector<std::string>& folders) {
  std::string joined;
  for (const std::string& folder : folders) joined += (joined.empty() ? "" : ", ") + folder;
  return joined;
}
}  // namespace

std::vector<std::string> Font::SearchFolders() {
  std::vector<std::string> folders;
  if (const char* dir = std::getenv("MIRTHBAY_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"}) {
    folders.emplace_back(dir);
  }
  return folders;
}

std::vector<std::string> Font::FallbackSearchFolders() {
  std::vector<std::string> folders;
  if (const char* dir = std::getenv("MIRTHBAY_FALLBACK_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  for (const char* dir : {"/usr/share/fonts/truetype/droid", "/usr/share/fonts/droid", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"}) {
    folders.emplace_back(dir);
  }
  return folders;
}

std::string Font::FindFallbackFile(const std::vector<std::string>& searched) {
  std::error_code error;
  for (const std::string& folder : searched) {
    for (const char* file : kFallbackFiles) {
      std::filesystem::path candidate = std::filesystem::path(folder) / file;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
  }
  return {};
}

std::string Font::FindFontFile(bool bold, const std::vector<std::string>& searched) {
  const char* file = bold ? kBoldFile : kRegularFile;
  std::error_code error;
  for (const std::string& folder : searched) {
    std::filesystem::path candidate = std::filesystem::path(folder) / file;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return {};
}

std::size_t Font::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.style.Bold));
  mix(static_cast<std::size_t>(k.style.PixelSize));
  mix(static_cast<std::size_t>(k.style.OutlinePixels));
  mix(static_cast<std::size_t>(k.style.WrapWidth));
  mix(static_cast<std::size_t>(k.style.LineAlign));
  return h;
}

Font::Font() : folders(SearchFolders()), fallbackFolders(FallbackSearchFolders()) {}

Font::Font(std::vector<std::string> searched, std::vector<std::string> fallbackSearched)
    : folders(std::move(searched)), fallbackFolders(std::move(fallbackSearched)) {}

Font::~Font() {
  cache.clear();
  for (auto& [key, face] : faces) {
    if (face) TTF_CloseFont(face);
  }
  faces.clear();
  if (initOk) TTF_Quit();
}

bool Font::EnsureInit() {
  if (initTried) return initOk;
  initTried = true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text rendering is unavailable: TTF_Init failed: ") + TTF_GetError());
    return false;
  }
  initOk = true;
  regularPath = FindFontFile(false, folders);
  boldPath = FindFontFile(true, folders);
  if (regularPath.empty() && boldPath.empty()) {
    Log::Error(std::string("Font ") + kRegularFile + " not found (looked in " + JoinFolders(folders) +
               "); set MIRTHBAY_FONT_DIR to the folder holding it. Texts are not drawn.");
  } else if (boldPath.empty() || regularPath.empty()) {
    Log::Warning(std::string("Font ") + (boldPath.empty() ? kBoldFile : kRegularFile) +
                 " not found; the other DejaVu face stands in for it");
  }
  return true;
}

bool Font::Available() { return EnsureInit() && !(regularPath.empty() && boldPath.empty()); }

// Looked for only when a text first needs it, so that a game whose texts DejaVu covers
// never warns about it.
bool Font::EnsureFallback() {
  if (fallbackTried) return !fallbackPath.empty();
  fallbackTried = true;
  fallbackPath = FindFallbackFile(fallbackFolders);
  if (fallbackPath.empty()) {
    Log::Warning(std::string("Fallback font ") + kFallbackFiles[0] + " not found (looked in " +
                 JoinFolders(fallbackFolders) +
                 "); letters DejaVu Sans lacks (Chinese, Japanese, Korean) show as boxes. Install fonts-droid-fallback "
                 "or set MIRTHBAY_FALLBACK_FONT_DIR to the folder holding it.");
  }
  return !fallbackPath.empty();
}

TTF_Font* Font::Face(bool bold, int pixelSize, int outline) {
  return Open(bold ? FaceKind::Bold : FaceKind::Regular, pixelSize, outline);
}

TTF_Font* Font::FallbackFace(bool bold, int pixelSize, int outline) {
  if (!EnsureFallback()) return nullptr;
  TTF_Font* face = Open(bold ? FaceKind::FallbackBold : FaceKind::Fallback, pixelSize, outline);
  // A file that does not open at one size opens at none: give up on it after its one error
  // instead of reporting it again for every size.
  if (!face) fallbackPath.clear();
  return face;
}

TTF_Font* Font::Open(FaceKind kind, int pixelSize, int outline) {
  auto key = std::make_tuple(kind, pixelSize, outline);
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  const bool fallback = kind == FaceKind::Fallback || kind == FaceKind::FallbackBold;
  const std::string& path = fallback                 ? fallbackPath
                            : kind == FaceKind::Bold ? (boldPath.empty() ? regularPath : boldPath)
                                                     : (regularPath.empty() ? boldPath : regularPath);
  TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
  if (!face) {
    Log::Error("Cannot open font " + path + ": " + TTF_GetError());
  } else {
    // A stand-in regular face, and the fallback that has no bold face, are emboldened by
    // the library.
    if ((kind == FaceKind::Bold && boldPath.empty()) || kind == FaceKind::FallbackBold) {
      TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    }
    if (outline > 0) TTF_SetFontOutline(face, outline);
    // A phone's page has two or three device pixels to a CSS pixel, where grid-fitting the
    // outlines shows nowhere, and running the font's hinting programs is most of a start's
    // text drawing.
    if (Browser::InBrowser()) TTF_SetFontHinting(face, TTF_HINTING_NONE);
  }
  faces[key] = face;  // a failure is remembered too, so it is reported once
  return face;
}

std::shared_ptr<const Font::Rendered> Font::Render(const std::string& text, const Style& style) {
  if (text.empty() || style.PixelSize <= 0 || !Available()) return nullptr;
  Key key{text, style};
  ++useClock;
  if (auto it = cache.find(key); it != cache.end()) {
    it->second.lastUse = useClock;
    return it->second.rendered;
  }
  std::shared_ptr<Rendered> rendered = textCache ? textCache->Find(text, style) : nullptr;
  if (!rendered) {
    rendered = Rasterise(text, style);
    if (!rendered) return nullptr;
    if (textCache) textCache->Keep(text, style, rendered);
  }
  cache.emplace(std::move(key), Entry{rendered, useClock});
  if (cache.size() > cacheLimit) Evict();
  return rendered;
}

void Font::Evict() {
  // Oldest first, among the entries no text holds any more.
  std::vector<std::pair<std::uint64_t, const Key*>> unused;
  for (const auto& [key, entry] : cache) {
    if (entry.rendered.use_count() == 1) unused.emplace_back(entry.lastUse, &key);
  }
  std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t excess = cache.size() - cacheLimit;
  std::vector<Key> doomed;
  for (std::size_t i = 0; i < unused.size() && i < excess; ++i) doomed.push_back(*unused[i].second);
  for (const Key& k : doomed) cache.erase(k);
}

std::vector<Font::Run> Font::SplitRuns(const StyleFaces& set, const std::string& line) {
  std::vector<Run> runs;
  if (!set.fallbackFill) {
    if (!line.empty()) runs.push_back(Run{line, false});
    return runs;
  }
  for (std::size_t pos = 0, length = 1; pos < line.size(); pos += length) {
    char32_t cp = DecodeAt(line, pos, length);
    // A letter neither font has stays with the main one and shows its box.
    bool fallback = (!runs.empty() && AttachesToPrevious(cp))
                        ? runs.back().fallback
                        : !Provides(set.fill, cp) && Provides(set.fallbackFill, cp);
    if (runs.empty() || runs.back().fallback != fallback) runs.push_back(Run{{}, fallback});
    runs.back().text.append(line, pos, length);
  }
  return runs;
}

int Font::LineWidth(const StyleFaces& set, const std::string& line) {
  int width = 0;
  for (const Run& run : SplitRuns(set, line)) width += TextWidth(run.fallback ? set.fallbackFill : set.fill, run.text);
  return width;
}

bool Font::WrapLines(const StyleFaces& set, const std::string& text, int wrapWidth, std::vector<std::string>& out) {
  bool wordCut = false;
  auto widthOf = [&set](const std::string& s) { return LineWidth(set, s); };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (wrapWidth <= 0) {
      out.push_back(paragraph);
    } else {
      std::string current;
      std::size_t pos = 0;
      while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
        std::string candidate = current;
        if (!candidate.empty()) candidate += ' ';
        candidate += word;
        if (current.empty() || widthOf(candidate) <= wrapWidth) {
          current = std::move(candidate);
        } else {
          out.push_back(current);
          current = word;
        }
        // A single word wider than the line is cut between letters.
        while (widthOf(current) > wrapWidth && current.size() > 1) {
          std::size_t cut = 0, fits = 0;
          while (cut < current.size()) {
            std::size_t next = cut + CodePointLength(static_cast<unsigned char>(current[cut]));
            if (widthOf(current.substr(0, next)) > wrapWidth) break;
            cut = next;
            fits = cut;
          }
          if (fits == 0) fits = CodePointLength(static_cast<unsigned char>(current[0]));
          if (fits < current.size())
            wordCut = wordCut || (!BreaksAnywhere(current, fits) && !AfterBreakable(current, fits));
          out.push_back(current.substr(0, fits));
          current = current.substr(fits);
        }
        if (space == std::string::npos) break;
        pos = space + 1;
      }
      out.push_back(current);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return wordCut;
}

std::shared_ptr<Font::Rendered> Font::Rasterise(const std::string& text, const Style& style) {
  StyleFaces set;
  set.fill = Face(style.Bold, style.PixelSize, 0);
  set.outline = style.OutlinePixels > 0 ? Face(style.Bold, style.PixelSize, style.OutlinePixels) : nullptr;
  if (!set.fill) return nullptr;
  if (LacksSomeLetter(set.fill, text)) {
    set.fallbackFill = FallbackFace(style.Bold, style.PixelSize, 0);
    if (set.fallbackFill && set.outline) {
      set.fallbackOutline = FallbackFace(style.Bold, style.PixelSize, style.OutlinePixels);
    }
    // Without its outline the fallback would draw bare letters inside an outlined text.
    if (set.outline && !set.fallbackOutline) set.fallbackFill = nullptr;
  }
  ++renderCount;
  std::vector<std::string> lines;
  bool wordCut = WrapLines(set, text, style.WrapWidth, lines);
  std::vector<std::vector<Run>> lineRuns;
  bool usedFallback = false;
  for (const std::string& line : lines) {
    lineRuns.push_back(SplitRuns(set, line));
    for (const Run& run : lineRuns.back()) usedFallback = usedFallback || run.fallback;
  }

  // Lines are as tall as both faces together when both are used, so that the taller
  // letters of either fit and every run sits on one baseline.
  int ascent = TTF_FontAscent(set.fill);
  int descent = -TTF_FontDescent(set.fill);
  int skip = TTF_FontLineSkip(set.fill);
  int height = TTF_FontHeight(set.fill);
  if (usedFallback) {
    ascent = std::max(ascent, TTF_FontAscent(set.fallbackFill));
    descent = std::max(descent, -TTF_FontDescent(set.fallbackFill));
    height = std::max(height, ascent + descent);
    skip = std::max({skip, TTF_FontLineSkip(set.fallbackFill), height});
  }
  int pad = set.outline ? style.OutlinePixels : 0;
  std::vector<int> widths;
  int maxWidth = 0;
  for (const std::vector<Run>& runs : lineRuns) {
    int width = 0;
    for (const Run& run : runs) width += TextWidth(run.fallback ? set.fallbackFill : set.fill, run.text);
    widths.push_back(width);
    maxWidth = std::max(maxWidth, width);
  }
  auto result = std::make_shared<Rendered>();
  result->Padding = pad;
  result->LineCount = static_cast<int>(lines.size());
  result->UsedFallback = usedFallback;
  result->WordCut = wordCut;
  for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length) {
    char32_t cp = DecodeAt(text, pos, length);
    if (cp >= 0x20 && !AttachesToPrevious(cp) && !Provides(set.fill, cp) && !Provides(set.fallbackFill, cp)) {
      result->Missing.append(text, pos, length);
    }
  }
  result->Width = std::max(1, maxWidth + 2 * pad);
  result->Height = std::max(1, static_cast<int>(lines.size() - 1) * skip + height + 2 * pad);
  // White with no coverage around the letters, so filtering at the edges does not darken.
  result->Fill = std::make_shared<Texture>(result->Width, result->Height);
  result->Fill->Fill(Rgba8{255, 255, 255, 0});
  if (set.outline) {
    result->Outline = std::make_shared<Texture>(result->Width, result->Height);
    result->Outline->Fill(Rgba8{255, 255, 255, 0});
  }
  float alignFactor = style.LineAlign == Align::Left ? 0.0f : style.LineAlign == Align::Center ? 0.5f : 1.0f;
  for (std::size_t i = 0; i < lineRuns.size(); ++i) {
    int x = pad + static_cast<int>(std::lround((maxWidth - widths[i]) * alignFactor));
    const int lineTop = pad + static_cast<int>(i) * skip;
    for (const Run& run : lineRuns[i]) {
      TTF_Font* fill = run.fallback ? set.fallbackFill : set.fill;
      TTF_Font* outline = run.fallback ? set.fallbackOutline : set.outline;
      // Each face draws its line from its own ascent down; this puts the baselines together.
      const int y = lineTop + ascent - TTF_FontAscent(fill);
      if (SurfacePtr surface = RenderLine(fill, run.text)) Stamp(*result->Fill, *surface, x, y);
      if (outline) {
        if (SurfacePtr surface = RenderLine(outline, run.text)) Stamp(*result->Outline, *surface, x - pad, y - pad);
      }
      x += TextWidth(fill, run.text);
    }
  }
  result->Fill->MarkChanged();
  if (result->Outline) result->Outline->MarkChanged();
  return result;
}

}  // namespace engine
