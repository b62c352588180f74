/*
 * Stores rasterised strings in one binary file and reads them back. Load reads the file and Parse
 * fills the entries; Find and Keep then mark what this run uses, and SaveUsed writes only those,
 * so strings no longer asked for drop out at the next write. The file is a magic, the key, a count
 * and the entries, with no field names or offsets, so Parse and SaveUsed must handle the same
 * fields in the same order and with the same sizes. Lengths and dimensions from the file are
 * checked before they are used.
 */
#include "engine/ui/TextCache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'M', 'B', 'T', 'E', 'X', 'T', '0', '1'};
constexpr std::uint32_t kMaxEntries = 4096;
// Reader::Text applies this limit to the stored key as well as to the strings.
constexpr std::uint32_t kMaxText = 4096;
// Bounds what a bad file can make TakeCoverage allocate, since the pixel buffer is created before
// the coverage is read.
constexpr std::int32_t kMaxSide = 8192;

void Put(std::string& out, const void* data, std::size_t size) { out.append(static_cast<const char*>(data), size); }
template <class T>
void PutValue(std::string& out, T v) {
  Put(out, &v, sizeof v);
}
void PutText(std::string& out, const std::string& s) {
  // The length goes first, so a string may hold any bytes, including zeros.
  PutValue(out, static_cast<std::uint32_t>(s.size()));
  out += s;
}

// Reads forward through a string it does not own, which must outlive it and any pointer from Take.
// The position never passes the end, so size minus position cannot wrap around. A failed read may
// leave the position partly advanced, so callers give up at the first failure.
class Reader {
public:
  explicit Reader(const std::string& data) : bytes(data) {}
  template <class T>
  bool Value(T& v) {
    if (bytes.size() - at < sizeof(T)) return false;
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
  }
  bool Text(std::string& s) {
    std::uint32_t size = 0;
    if (!Value(size) || size > kMaxText || bytes.size() - at < size) return false;
    s.assign(bytes.data() + at, size);
    at += size;
    return true;
  }
  const char* Take(std::size_t size) {
    if (bytes.size() - at < size) return nullptr;
    const char* p = bytes.data() + at;
    at += size;
    return p;
  }
  bool AtEnd() const { return at == bytes.size(); }

private:
  const std::string& bytes;
  std::size_t at = 0;
};

// The letters are white; only their coverage is kept: runs of no coverage, each followed by the
// covered pixels up to the next run.
void PutCoverage(std::string& out, const Texture& texture) {
  // Alphas 0 0 0 9 7 0 become the pair 3, 2 with the bytes 9 and 7, then the pair 1, 0. No end
  // mark is written: the reader stops once it has filled width times height pixels, so the entry's
  // stored size must match the texture's.
  const Rgba8* pixels = texture.Pixels();
  const std::size_t count = static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
  std::size_t i = 0;
  while (i < count) {
    std::size_t clear = i;
    while (clear < count && pixels[clear].a == 0) ++clear;
    std::size_t covered = clear;
    while (covered < count && pixels[covered].a != 0) ++covered;
    PutValue(out, static_cast<std::uint32_t>(clear - i));
    PutValue(out, static_cast<std::uint32_t>(covered - clear));
    for (std::size_t p = clear; p < covered; ++p) out += static_cast<char>(pixels[p].a);
    i = covered;
  }
}

std::shared_ptr<Texture> TakeCoverage(Reader& in, int width, int height) {
  // Starts as transparent white, so clear runs are only skipped and covered ones need nothing but
  // their alpha.
  std::vector<Rgba8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            Rgba8{255, 255, 255, 0});
  std::size_t i = 0;
  // A pair of two zeros makes no progress in the picture but still uses up input, so the loop ends
  // when the data runs out.
  while (i < pixels.size()) {
    std::uint32_t clear = 0, covered = 0;
    if (!in.Value(clear) || !in.Value(covered)) return nullptr;
    // Compared by subtraction, because adding two counts from the file could overflow.
    if (clear > pixels.size() - i || covered > pixels.size() - i - clear) return nullptr;
    i += clear;
    const char* alpha = in.Take(covered);
    if (!alpha) return nullptr;
    for (std::uint32_t p = 0; p < covered; ++p) pixels[i + p].a = static_cast<std::uint8_t>(alpha[p]);
    i += covered;
  }
  auto texture = std::make_shared<Texture>(width, height, std::move(pixels));
  texture->MarkChanged();
  return texture;
}

}  // namespace

std::string TextCache::PathIn(const std::string& directory) {
  if (directory.empty()) return {};
  return (std::filesystem::path(directory) / "text-cache.bin").string();
}

TextCache::Key TextCache::KeyOf(const std::string& text, const Font::Style& style) {
  // Parse, Find and Keep all build their keys here, so a stored string is found only when the text
  // and each of these style values match.
  return {text, style.Bold, style.PixelSize, style.OutlinePixels, style.WrapWidth, static_cast<int>(style.LineAlign)};
}

std::shared_ptr<TextCache> TextCache::Load(const std::string& path, const std::string& key) {
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<TextCache> cache(new TextCache(path, key));
  if (path.empty()) return cache;
  // One read of the whole file: a stream's character-wise copy costs far more in a browser.
  std::string data;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) data.append(buffer, got);
    std::fclose(f);
  } else {
    // A missing file is normal, as on a first start, and gives no warning.
    return cache;
  }
  if (!cache->Parse(data)) {
    // Entries read before the fault are dropped too: the file counts as a whole or not at all.
    cache->entries.clear();
    Log::Warning("Text cache " + path + " is damaged; the texts are drawn again");
  }
  return cache;
}

bool TextCache::Parse(const std::string& data) {
  Reader in(data);
  char magic[sizeof kMagic];
  std::string storedKey;
  // An empty file is treated as no cache, not as damage.
  if (data.empty()) return true;
  for (char& c : magic) {
    if (!in.Value(c)) return false;
  }
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.Text(storedKey)) return false;
  // Returns true with loaded still false, so Load does not warn and the next save replaces the
  // file under the new key.
  if (storedKey != key) return true;  // another font or code: a fresh cache
  std::uint32_t count = 0;
  if (!in.Value(count) || count > kMaxEntries) return false;
  for (std::uint32_t n = 0; n < count; ++n) {
    std::string text;
    Font::Style style;
    std::uint8_t bold = 0, align = 0, flags = 0;
    auto rendered = std::make_shared<Font::Rendered>();
    if (!in.Text(text) || !in.Value(bold) || !in.Value(style.PixelSize) || !in.Value(style.OutlinePixels) ||
        !in.Value(style.WrapWidth) || !in.Value(align) || !in.Value(rendered->Width) || !in.Value(rendered->Height) ||
        !in.Value(rendered->Padding) || !in.Value(rendered->LineCount) || !in.Value(flags))
      return false;
    // Checked before the cast to Align and before any pixel buffer is sized from these numbers.
    if (align > static_cast<std::uint8_t>(Font::Align::Right) || rendered->Width <= 0 || rendered->Height <= 0 ||
        rendered->Width > kMaxSide || rendered->Height > kMaxSide)
      return false;
    style.Bold = bold != 0;
    style.LineAlign = static_cast<Font::Align>(align);
    // Bits 1 and 2 carry the two marks; bit 4 says that a second coverage block, the outline,
    // follows the fill.
    rendered->UsedFallback = (flags & 1) != 0;
    rendered->WordCut = (flags & 2) != 0;
    rendered->Fill = TakeCoverage(in, rendered->Width, rendered->Height);
    if (!rendered->Fill) return false;
    if ((flags & 4) != 0) {
      rendered->Outline = TakeCoverage(in, rendered->Width, rendered->Height);
      if (!rendered->Outline) return false;
    }
    // Starts as unused; only a Find in this run carries it into the next file.
    entries[KeyOf(text, style)] = Entry{std::move(rendered), false};
  }
  // Bytes left over after the last entry mean the file is not what its count claims, so it is
  // refused.
  loaded = in.AtEnd();
  return loaded;
}

std::shared_ptr<Font::Rendered> TextCache::Find(const std::string& text, const Font::Style& style) {
  auto it = entries.find(KeyOf(text, style));
  if (it == entries.end()) return nullptr;
  it->second.used = true;
  return it->second.rendered;
}

void TextCache::Keep(const std::string& text, const Font::Style& style,
                     const std::shared_ptr<Font::Rendered>& rendered) {
  // The limits are the ones Parse enforces: a file exceeding them would be rejected whole at the
  // next start, so an extra string is left out instead.
  if (!rendered || !rendered->Missing.empty() || !rendered->Fill || !rendered->Fill->HasPixels() ||
      text.size() > kMaxText || entries.size() >= kMaxEntries)
    return;
  // Marked used at once, since it was rasterised because something needed it.
  entries[KeyOf(text, style)] = Entry{rendered, true};
  added = true;
}

bool TextCache::SaveUsed() {
  // Without a new string the file stays as it is, even if some of its entries went unused in this
  // run.
  if (!added || path.empty()) return true;
  std::string out(kMagic, sizeof kMagic);
  PutText(out, key);
  std::uint32_t count = 0;
  // The count precedes the entries in the file, so the used ones are counted in a pass of their
  // own.
  for (const auto& [k, entry] : entries) count += entry.used ? 1 : 0;
  PutValue(out, count);
  for (const auto& [k, entry] : entries) {
    if (!entry.used) continue;
    const auto& [text, bold, size, outline, wrap, align] = k;
    const Font::Rendered& r = *entry.rendered;
    PutText(out, text);
    PutValue(out, static_cast<std::uint8_t>(bold ? 1 : 0));
    PutValue(out, size);
    PutValue(out, outline);
    PutValue(out, wrap);
    PutValue(out, static_cast<std::uint8_t>(align));
    PutValue(out, r.Width);
    PutValue(out, r.Height);
    PutValue(out, r.Padding);
    PutValue(out, r.LineCount);
    const bool outlined = r.Outline && r.Outline->HasPixels();
    PutValue(out, static_cast<std::uint8_t>((r.UsedFallback ? 1 : 0) | (r.WordCut ? 2 : 0) | (outlined ? 4 : 0)));
    PutCoverage(out, *r.Fill);
    if (outlined) PutCoverage(out, *r.Outline);
  }
  std::error_code error;
  // The error is not examined here; if the folder is still missing, opening the file below fails
  // and is reported.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // The process id keeps two running copies from writing into the same side file. It lies in the
  // target's folder, so the rename stays within one file system and replaces the old file in one
  // step.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  bool ok = false;
  if (std::FILE* f = std::fopen(temporary.c_str(), "wb")) {
    ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // can also report a failure that buffering had hidden.
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    Log::Info("The text cache " + path + " could not be written; the texts are drawn at every start");
    // The added flag stays set, so a later call tries again.
    return false;
  }
  added = false;
  // A browser keeps the file only once it is written back to its storage.
  Browser::PersistSaveFolder();
  return true;
}

}  // namespace engine
