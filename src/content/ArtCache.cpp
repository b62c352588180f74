#include "content/ArtCache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay::content {

namespace {

constexpr char kMagic[8] = {'M', 'B', 'A', 'R', 'T', '0', '0', '1'};
constexpr std::uint32_t kMaxPages = 64;
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint32_t kMaxEntries = 100000;
constexpr std::uint32_t kMaxText = 4096;

class Writer {
public:
  template <class T>
  void Value(const T& v) {
    const auto* p = reinterpret_cast<const char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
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

class Reader {
public:
  explicit Reader(const std::vector<char>& data) : bytes(data) {}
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
  bool Raw(void* out, std::size_t size) {
    if (bytes.size() - at < size) return false;
    std::memcpy(out, bytes.data() + at, size);
    at += size;
    return true;
  }
  bool Skip(std::size_t size) {
    if (bytes.size() - at < size) return false;
    at += size;
    return true;
  }
  bool AtEnd() const { return at == bytes.size(); }

private:
  const std::vector<char>& bytes;
  std::size_t at = 0;
};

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
    if (clear > count - i || painted > count - i - clear) return false;
    if (!in.Skip(painted * sizeof(engine::Rgba8))) return false;
    i += std::size_t{clear} + painted;
  }
  return true;
}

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

bool Parse(const std::vector<char>& data, const std::string& key, engine::TextureAtlas& atlas, bool withPixels,
           bool& stale) {
  Reader in(data);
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
      if (!SkipPixels(in, static_cast<std::size_t>(w) * h)) return false;
      pages.push_back(engine::Texture::SizeOnly(static_cast<int>(w), static_cast<int>(h)));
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
  return in.AtEnd() && atlas.Restore(std::move(pages), entries);
}

}  // namespace

std::string ArtCache::PathIn(const std::string& directory) {
  if (directory.empty()) return {};
  return (std::filesystem::path(directory) / "art-cache.bin").string();
}

bool ArtCache::Load(const std::string& path, const std::string& key, engine::TextureAtlas& atlas, bool withPixels) {
  if (path.empty()) return false;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size <= 0) return false;
  std::vector<char> data(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(data.data(), size)) return false;
  bool stale = false;
  if (Parse(data, key, atlas, withPixels, stale)) return true;
  if (!stale) engine::Log::Warning("Art cache " + path + " is damaged; painting the art again");
  return false;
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
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // A side file of this process's own, renamed into place in one step.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  bool ok = false;
  if (std::FILE* f = std::fopen(temporary.c_str(), "wb")) {
    ok = std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) == out.bytes.size();
    ok = std::fclose(f) == 0 && ok;
  }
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
