/*
 * Writes the atlas to one binary file and reads it back: magic, key, pages with their pixel runs,
 * then the sprite entries. Save gathers everything in a Writer and puts it on disk through a
 * temporary file; Load runs Parse over a Reader that streams the file and counts down the bytes
 * left. Nothing in the file labels its fields, so the two sides must agree on order and types, and
 * a change to one needs the same change in the other. Values are stored in the machine's own byte
 * layout.
 */
#include "content/ArtCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/render/PackedPixels.h"

namespace KorrinMirthbay::content {

namespace {

// Parse checks these bytes before anything else, so changing them turns away files of an older
// layout.
constexpr char kMagic[8] = {'M', 'B', 'A', 'R', 'T', '0', '0', '1'};
// Parse checks counts and sides against these limits before it allocates for them, which bounds
// what a damaged file can ask for. A page with both sides at the limit has 268,435,456 pixels,
// which still fits the 32-bit run lengths.
constexpr std::uint32_t kMaxPages = 64;
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint32_t kMaxEntries = 100000;
constexpr std::uint32_t kMaxText = 4096;
// Pages at least this big are held packed: the renderer copies from them a region at a time.
constexpr std::size_t kPackedPageBytes = std::size_t{4} << 20;

class Writer {
public:
  template <class T>
  void Value(const T& v) {
    // Copies the value's memory as it stands, so T must be trivially copyable and hold no
    // pointers.
    const auto* p = reinterpret_cast<const char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  // The length goes first and no terminator follows: a three-letter name takes 4 + 3 = 7 bytes.
  void Text(const std::string& s) {
    Value(static_cast<std::uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  std::vector<char> bytes;
};

// Reads the file as it goes, so that a start holds no second copy of the art in memory.
class Reader {
public:
  // The count of bytes left starts at the file's size and is checked before each read or skip, so
  // a length taken from the file cannot run past its end.
  Reader(std::istream& file, std::size_t size) : in(file), left(size) {}
  template <class T>
  bool Value(T& v) {
    return Raw(&v, sizeof(T));
  }
  bool Text(std::string& s) {
    std::uint32_t size = 0;
    // The length is checked before the resize, so a damaged one cannot cause a large allocation.
    if (!Value(size) || size > kMaxText || left < size) return false;
    s.resize(size);
    return Raw(s.data(), size);
  }
  bool Raw(void* out, std::size_t size) {
    if (left < size) return false;
    if (!in.read(static_cast<char*>(out), static_cast<std::streamsize>(size))) return false;
    left -= size;
    return true;
  }
  bool Skip(std::size_t size) {
    // Seeking past the end of a file can succeed, so this check is what catches a page that was
    // cut short.
    if (left < size) return false;
    if (!in.seekg(static_cast<std::streamoff>(size), std::ios::cur)) return false;
    left -= size;
    return true;
  }
  bool AtEnd() const { return left == 0; }

private:
  std::istream& in;
  std::size_t left;
};

// A pixel with zero alpha but some colour left counts as painted, so its colour survives the round
// trip.
bool Transparent(const engine::Rgba8& p) { return p.r == 0 && p.g == 0 && p.b == 0 && p.a == 0; }

// Runs of fully transparent pixels, each followed by the painted pixels up to the next run.
void WritePixels(Writer& out, const engine::Texture& page) {
  const engine::Rgba8* pixels = page.Pixels();
  const std::size_t count = static_cast<std::size_t>(page.Width()) * static_cast<std::size_t>(page.Height());
  std::size_t i = 0;
  while (i < count) {
    std::size_t clear = i;
    while (clear < count && Transparent(pixels[clear])) ++clear;
    std::size_t painted = clear;
    while (painted < count && !Transparent(pixels[painted])) ++painted;
    // Five clear pixels, two painted and three clear are written as 5, 2, the two pixels, then 3,
    // 0. Pixel i belongs to one run or the other, so each turn moves forward.
    out.Value(static_cast<std::uint32_t>(clear - i));
    out.Value(static_cast<std::uint32_t>(painted - clear));
    out.Raw(pixels + clear, (painted - clear) * sizeof(engine::Rgba8));
    i = painted;
  }
}

// Walks the runs of a page of `count` pixels without keeping them.
bool SkipPixels(Reader& in, std::size_t count) {
  std::size_t i = 0;
  while (i < count) {
    std::uint32_t clear = 0, painted = 0;
    if (!in.Value(clear) || !in.Value(painted)) return false;
    // Clear is subtracted only after the first test has shown that it fits, so the unsigned
    // difference cannot wrap. With 10 pixels, i = 6 and clear = 3, painted may be at most 1.
    if (clear > count - i || painted > count - i - clear) return false;
    if (!in.Skip(painted * sizeof(engine::Rgba8))) return false;
    i += std::size_t{clear} + painted;
  }
  return true;
}

// The pixels must come in sized for the page and already zero, because clear runs are stepped over
// and not written.
bool ReadPixels(Reader& in, std::vector<engine::Rgba8>& pixels) {
  std::size_t i = 0;
  while (i < pixels.size()) {
    std::uint32_t clear = 0, painted = 0;
    if (!in.Value(clear) || !in.Value(painted)) return false;
    if (clear > pixels.size() - i || painted > pixels.size() - i - clear) return false;
    i += clear;  // already transparent
    if (!in.Raw(pixels.data() + i, painted * sizeof(engine::Rgba8))) return false;
    i += painted;
  }
  return true;
}

// Reads a big page straight into packed form, one band of rows at a time, so that the whole
// page never sits unpacked in memory.
std::shared_ptr<engine::Texture> ReadPackedPage(Reader& in, int w, int h) {
  auto packed = std::make_unique<engine::PackedPixels>(w, h);
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<engine::Rgba8> band(static_cast<std::size_t>(w) * engine::PackedPixels::kTile);
  std::size_t bandStart = 0;  // the page's pixel at band[0]
  std::size_t bandSize = static_cast<std::size_t>(w) * packed->BandRows(0);
  std::size_t i = 0;
  std::uint32_t clear = 0, painted = 0;
  // Moves to the next band once this one is full.
  const auto flush = [&] {
    // Each step below is capped at the band's end, so i lands exactly on it and an equality test
    // is enough.
    while (i == bandStart + bandSize && !packed->Complete()) {
      if (!packed->AddBand(band.data())) return false;
      bandStart += bandSize;
      if (packed->Complete()) break;
      bandSize = static_cast<std::size_t>(w) * packed->BandRows(packed->BandsAdded());
      // The buffer is reused and clear runs write nothing to it, so paint left from the last band
      // would show through in the next.
      std::fill(band.begin(), band.end(), engine::Rgba8{});
    }
    return true;
  };
  while (i < count) {
    if (!in.Value(clear) || !in.Value(painted)) return nullptr;
    if (clear > count - i || painted > count - i - clear) return nullptr;
    for (std::size_t step = 0; clear > 0; clear -= static_cast<std::uint32_t>(step)) {
      // A run may cross bands, so it is cut at the band's end. With bands of 100 pixels, i = 90
      // and clear = 25, the steps are 10 and then 15, with a flush between them.
      step = std::min<std::size_t>(clear, bandStart + bandSize - i);
      i += step;
      if (!flush()) return nullptr;
    }
    for (std::size_t step = 0; painted > 0; painted -= static_cast<std::uint32_t>(step)) {
      step = std::min<std::size_t>(painted, bandStart + bandSize - i);
      if (!in.Raw(band.data() + (i - bandStart), step * sizeof(engine::Rgba8))) return nullptr;
      i += step;
      if (!flush()) return nullptr;
    }
  }
  if (!packed->Complete()) return nullptr;
  return std::make_shared<engine::Texture>(std::move(packed));
}

// False means either damage or another key; stale is set only for the other key, so that Load
// warns about damage alone. The atlas is not touched before the Restore at the end, so an earlier
// failure leaves it as it was.
bool Parse(Reader& in, const std::string& key, engine::TextureAtlas& atlas, bool withPixels, bool& stale) {
  char magic[8];
  std::string storedKey;
  if (!in.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.Text(storedKey))
    return false;
  if (storedKey != key) {
    stale = true;
    return false;
  }
  std::uint32_t pageCount = 0;
  if (!in.Value(pageCount) || pageCount > kMaxPages) return false;
  std::vector<std::shared_ptr<engine::Texture>> pages;
  for (std::uint32_t p = 0; p < pageCount; ++p) {
    std::uint32_t w = 0, h = 0;
    if (!in.Value(w) || !in.Value(h) || w > kMaxSide || h > kMaxSide) return false;
    if (!withPixels) {
      // The runs must be walked even when no pixels are wanted, because a page's length in bytes
      // is not stored and the next page or the entries follow it directly.
      if (!SkipPixels(in, static_cast<std::size_t>(w) * h)) return false;
      pages.push_back(engine::Texture::SizeOnly(static_cast<int>(w), static_cast<int>(h)));
      continue;
    }
    // At four bytes a pixel, a page of 1024 by 1024 is 4,194,304 bytes and just reaches the packed
    // path; one row less and it is read whole.
    if (static_cast<std::size_t>(w) * h * sizeof(engine::Rgba8) >= kPackedPageBytes &&
        engine::PackedPixels::Available()) {
      std::shared_ptr<engine::Texture> page = ReadPackedPage(in, static_cast<int>(w), static_cast<int>(h));
      if (!page) return false;
      pages.push_back(std::move(page));
      continue;
    }
    std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(w) * h);
    if (!ReadPixels(in, pixels)) return false;
    pages.push_back(std::make_shared<engine::Texture>(static_cast<int>(w), static_cast<int>(h), std::move(pixels)));
  }
  std::uint32_t entryCount = 0;
  if (!in.Value(entryCount) || entryCount > kMaxEntries) return false;
  std::vector<engine::TextureAtlas::Entry> entries(entryCount);
  for (auto& e : entries) {
    std::uint32_t page = 0;
    if (!in.Text(e.Name) || !in.Value(page) || !in.Value(e.Region.x) || !in.Value(e.Region.y) ||
        !in.Value(e.Region.width) || !in.Value(e.Region.height) || !in.Value(e.Pivot.x) || !in.Value(e.Pivot.y) ||
        !in.Value(e.PixelsPerUnit))
      return false;
    e.Page = page;
  }
  // Leftover bytes mean the layout does not match, so the file is refused before Restore is
  // called.
  return in.AtEnd() && atlas.Restore(std::move(pages), entries);
}

}  // namespace

std::string ArtCache::PathIn(const std::string& directory) {
  // Load and Save both return false for an empty path, so no folder simply means no cache.
  if (directory.empty()) return {};
  return (std::filesystem::path(directory) / "art-cache.bin").string();
}

bool ArtCache::Load(const std::string& path, const std::string& key, engine::TextureAtlas& atlas, bool withPixels) {
  if (path.empty()) return false;
  // Opening at the end lets tellg give the file's size; reading must then go back to the start.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size <= 0) return false;
  file.seekg(0);
  Reader in(file, static_cast<std::size_t>(size));
  bool stale = false;
  if (Parse(in, key, atlas, withPixels, stale)) return true;
  if (!stale) engine::Log::Warning("Art cache " + path + " is damaged; painting the art again");
  return false;
}

void ArtCache::PackPages(const engine::TextureAtlas& atlas) {
  for (std::size_t p = 0; p < atlas.PageCount(); ++p) {
    const engine::Texture& page = *atlas.Page(p);
    const std::size_t bytes = static_cast<std::size_t>(page.Width()) * page.Height() * sizeof(engine::Rgba8);
    // Uses the same size limit as Parse, so freshly painted and loaded pages are held alike. Pages
    // without pixels have nothing to pack.
    if (bytes >= kPackedPageBytes && page.HasPixels()) page.Pack();
  }
}

bool ArtCache::Save(const std::string& path, const std::string& key, const engine::TextureAtlas& atlas) {
  if (path.empty()) return false;
  Writer out;
  out.Raw(kMagic, sizeof kMagic);
  out.Text(key);
  out.Value(static_cast<std::uint32_t>(atlas.PageCount()));
  for (std::size_t p = 0; p < atlas.PageCount(); ++p) {
    const engine::Texture& page = *atlas.Page(p);
    out.Value(static_cast<std::uint32_t>(page.Width()));
    out.Value(static_cast<std::uint32_t>(page.Height()));
    WritePixels(out, page);
  }
  const std::vector<engine::TextureAtlas::Entry> entries = atlas.Entries();
  out.Value(static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries) {
    out.Text(e.Name);
    out.Value(static_cast<std::uint32_t>(e.Page));
    out.Value(e.Region.x);
    out.Value(e.Region.y);
    out.Value(e.Region.width);
    out.Value(e.Region.height);
    out.Value(e.Pivot.x);
    out.Value(e.Pivot.y);
    out.Value(e.PixelsPerUnit);
  }
  std::error_code error;
  // The error is not looked at: if the folder is missing, opening the file fails below and is
  // reported there.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // A side file of this process's own, renamed into place in one step.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  bool ok = false;
  if (std::FILE* f = std::fopen(temporary.c_str(), "wb")) {
    ok = std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) == out.bytes.size();
    // fclose stands first so that it runs even after a short write. It can fail too, when the last
    // buffered bytes do not reach the disk.
    ok = std::fclose(f) == 0 && ok;
  }
  // The side file sits in the target's folder, as rename cannot move a file between file systems.
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  // A browser keeps the cache only once it is written back to its storage.
  if (ok) engine::Browser::PersistSaveFolder();
  if (!ok) {
    std::remove(temporary.c_str());
    engine::Log::Info("The art cache " + path + " could not be written; the art is painted at every start");
  }
  return ok;
}

}  // namespace KorrinMirthbay::content
