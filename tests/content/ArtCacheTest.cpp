/*
 * Saves texture atlases to a cache file and loads them back, checking that a good file restores
 * every page and sprite and that a bad one is refused. Save and Load both take a key, and a load
 * succeeds only when it matches the one the file was saved with. One test uses the real game art;
 * the others use a tiny atlas with two sprites, which is quick to save again after each kind of
 * damage. Each test works in a temporary folder of its own and removes it at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ArtCache.h"
#include "content/GameArt.h"
#include "engine/platform/Log.h"
#include "engine/render/PackedPixels.h"
#include "engine/render/TextureAtlas.h"

namespace {

using KorrinMirthbay::content::ArtCache;
using KorrinMirthbay::content::GameArt;

// The process id in the name keeps test processes running at the same time apart. Anything left
// under that name is deleted first, so a test starts without a cache file.
std::filesystem::path TempFolder(const std::string& name) {
  auto folder = std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Fatal assertions in here return from this helper only, so the calling test goes on after a
// mismatch. Sizes are compared before pixels and entries because the loops index both sides with
// the same counter.
void ExpectSameArt(const engine::TextureAtlas& expected, const engine::TextureAtlas& actual) {
  ASSERT_EQ(actual.PageCount(), expected.PageCount());
  for (std::size_t p = 0; p < expected.PageCount(); ++p) {
    const engine::Texture& a = *expected.Page(p);
    const engine::Texture& b = *actual.Page(p);
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    const std::size_t count = static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const engine::Rgba8 x = a.Pixels()[i], y = b.Pixels()[i];
      // The whole chain of comparisons is one bool, so a pixel adds 0 or 1 however many channels
      // differ. Counting first gives one failure per page instead of one per pixel.
      differing += x.r != y.r || x.g != y.g || x.b != y.b || x.a != y.a;
    }
    EXPECT_EQ(differing, 0u) << "page " << p;
  }
  const auto want = expected.Entries();
  const auto got = actual.Entries();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].Name, want[i].Name);
    EXPECT_EQ(got[i].Page, want[i].Page);
    EXPECT_EQ(got[i].Region, want[i].Region);
    EXPECT_EQ(got[i].Pivot, want[i].Pivot);
    EXPECT_EQ(got[i].PixelsPerUnit, want[i].PixelsPerUnit);
  }
}

// The whole game art through the cache comes back pixel for pixel, with every sprite in place.
TEST(ArtCacheTest, TheGameArtComesBackExactlyAsPainted) {
  const auto folder = TempFolder("art-cache");
  const std::string path = ArtCache::PathIn(folder.string());
  engine::TextureAtlas painted(2048, 2);
  GameArt::Paint(painted);
  ASSERT_TRUE(ArtCache::Save(path, GameArt::SourceKey(), painted));
  engine::TextureAtlas loaded(2048, 2);
  ASSERT_TRUE(ArtCache::Load(path, GameArt::SourceKey(), loaded));
  // The big page comes back packed, in a fraction of its size, and is never unpacked whole
  // while being read.
  const engine::Texture& page = *loaded.Page(0);
  // The size the page would take unpacked, at four bytes a pixel. A page of 2048 by 2048 would
  // come to 16 MiB, so the packed one would have to hold less than 4 MiB.
  const std::size_t bytes = static_cast<std::size_t>(page.Width()) * page.Height() * sizeof(engine::Rgba8);
  // Where packing is not available this block is skipped, and the exact comparison below still
  // runs.
  if (engine::PackedPixels::Available()) {
    ASSERT_TRUE(page.IsPacked());
    EXPECT_LT(page.HeldBytes(), bytes / 4);
    std::vector<engine::Rgba8> region;
    page.CopyRegion(loaded.Find("bubble/red")->Region(), region);
    EXPECT_EQ(region.size(), static_cast<std::size_t>(loaded.Find("bubble/red")->Region().width) *
                                 loaded.Find("bubble/red")->Region().height);
    EXPECT_TRUE(page.IsPacked());
  }
  // This reads every pixel of the page through Pixels(), so it comes after the checks that the
  // page is still packed.
  ExpectSameArt(painted, loaded);
  ASSERT_NE(loaded.Find("bubble/red"), nullptr);
  EXPECT_EQ(loaded.Find("bubble/red")->Name(), "bubble/red");
  std::filesystem::remove_all(folder);
}

// A run that draws nothing reads the places and sizes only: every sprite where it was, pages of
// the same size without pixels, and a damaged file still refused.
TEST(ArtCacheTest, SizesOnlyKeepEverySpriteInPlaceWithoutPixels) {
  const auto folder = TempFolder("art-cache-sizes");
  const std::string path = ArtCache::PathIn(folder.string());
  // Pages are 64 wide, so the 3 by 2 dot fits while the 70 wide sprite needs a page of its own.
  // That makes the file hold more than one page.
  engine::TextureAtlas small(64, 1);
  engine::Texture dot(3, 2);
  dot.SetPixel(1, 1, {200, 10, 10, 255});
  small.Add("dot", dot, {0.5f, 0.0f}, 50.0f);
  small.Add("big", engine::Texture(70, 4));
  ASSERT_TRUE(ArtCache::Save(path, "key", small));

  engine::TextureAtlas sizes;
  ASSERT_TRUE(ArtCache::Load(path, "key", sizes, false));
  ASSERT_EQ(sizes.PageCount(), small.PageCount());
  for (std::size_t p = 0; p < small.PageCount(); ++p) {
    EXPECT_FALSE(sizes.Page(p)->HasPixels());
    EXPECT_EQ(sizes.Page(p)->Width(), small.Page(p)->Width());
    EXPECT_EQ(sizes.Page(p)->Height(), small.Page(p)->Height());
  }
  ASSERT_EQ(sizes.Entries().size(), small.Entries().size());
  for (std::size_t i = 0; i < small.Entries().size(); ++i) {
    EXPECT_EQ(sizes.Entries()[i].Name, small.Entries()[i].Name);
    EXPECT_EQ(sizes.Entries()[i].Region, small.Entries()[i].Region);
    EXPECT_EQ(sizes.Entries()[i].Pivot, small.Entries()[i].Pivot);
  }
  // Pixel-less pages read as transparent, and copying from one clears.
  const engine::Texture& page = *sizes.Find("dot")->GetTexture();
  // The dot's painted pixel is at (1, 1) inside its sprite, so the region's corner is added to
  // find it on the page. With pixels loaded it would read as {200, 10, 10, 255}.
  const engine::RectInt at = sizes.Find("dot")->Region();
  EXPECT_EQ(page.GetPixel(at.x + 1, at.y + 1), engine::Rgba8{});
  engine::Texture target(3, 2);
  // Filled with a visible value first, so that a copy which merely skipped the page would leave 9s
  // behind and fail the check.
  target.Fill({9, 9, 9, 9});
  target.Blit(page, 0, 0);
  EXPECT_EQ(target.GetPixel(2, 1), engine::Rgba8{});

  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  // A fresh atlas, so that a count of zero shows the refused load left no sprites behind.
  engine::TextureAtlas cut;
  EXPECT_FALSE(ArtCache::Load(path, "key", cut, false));
  EXPECT_EQ(cut.SpriteCount(), 0u);
  std::filesystem::remove_all(folder);
}

TEST(ArtCacheTest, MissingStaleOrDamagedCachesAreNotUsed) {
  const auto folder = TempFolder("art-cache-bad");
  const std::string path = ArtCache::PathIn(folder.string());
  engine::TextureAtlas small(64, 1);
  engine::Texture dot(3, 2);
  dot.SetPixel(1, 1, {200, 10, 10, 255});
  small.Add("dot", dot, {0.5f, 0.0f}, 50.0f);
  small.Add("big", engine::Texture(70, 4));  // a page of its own
  engine::CaptureSink log;

  engine::TextureAtlas target;
  EXPECT_FALSE(ArtCache::Load(path, "key", target));  // missing
  ASSERT_TRUE(ArtCache::Save(path, "key", small));
  EXPECT_FALSE(ArtCache::Load(path, "other key", target));  // painted by other code
  // A missing file and a different key are ordinary cases and must stay silent; the damaged files
  // below are the ones that warn.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  ASSERT_TRUE(ArtCache::Load(path, "key", target));
  ExpectSameArt(small, target);

  const auto size = std::filesystem::file_size(path);
  struct Damage {
    const char* what;
    std::uintmax_t keep;
  };
  for (const Damage& damage :
       {Damage{"cut in the pixels", size / 2}, Damage{"cut in the table", size - 3}, Damage{"empty", 0}}) {
    // The previous round cut the file short, so a whole one is written before each new cut.
    ASSERT_TRUE(ArtCache::Save(path, "key", small));
    std::filesystem::resize_file(path, damage.keep);
    engine::TextureAtlas fresh;
    EXPECT_FALSE(ArtCache::Load(path, "key", fresh)) << damage.what;
    EXPECT_EQ(fresh.SpriteCount(), 0u) << damage.what;
  }
  {
    std::ofstream garbage(path, std::ios::binary | std::ios::trunc);
    garbage << "MBART001 and then nonsense";
  }
  EXPECT_FALSE(ArtCache::Load(path, "key", target));
  // Four damaged files have been refused by now, three cut short and one overwritten, and at least
  // three of them must have warned.
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 3);
  // A folder that cannot be written is a note, not a failure of the game.
  std::ofstream(folder / "a-file") << "in the way";
  EXPECT_FALSE(ArtCache::Save(ArtCache::PathIn((folder / "a-file").string()), "key", small));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "could not be written"));
  std::filesystem::remove_all(folder);
}

}  // namespace
