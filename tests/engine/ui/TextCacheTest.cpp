// Texts kept on disk between starts: a later start draws them from the file, letter for letter
// as rasterised, and a file of other fonts or a damaged one is a cache to start afresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextCache.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs side by side out of each other's folder, but two Folders alive in
// one process would share it. It is emptied on the way in too, as a crashed run may have left
// files under a reused id. Tests declare it first, so it goes last, after the fonts and caches.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("mirthbay-text-cache-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

bool SameCoverage(const std::shared_ptr<Texture>& a, const std::shared_ptr<Texture>& b) {
  // Two missing textures match, but a missing one doesn't match a present one, so an outline lost
  // or invented on the way through the file is noticed.
  if (!a || !b) return !a && !b;
  if (a->Width() != b->Width() || a->Height() != b->Height()) return false;
  for (int i = 0; i < a->Width() * a->Height(); ++i) {
    if (!(a->Pixels()[i] == b->Pixels()[i])) return false;
  }
  return true;
}

struct Sample {
  std::string text;
  Font::Style style;
};

// Mixes sizes, outlines, wrapping and alignment, so that each has to survive the file. The order
// matters: the third start below reuses entry 1, the outlined Play.
std::vector<Sample> Samples() {
  Font::Style plain;
  Font::Style outlined{true, 64, 5, 0, Font::Align::Left};
  Font::Style wrapped{false, 40, 3, 300, Font::Align::Center};
  return {{"1,000", plain},
          {"Play", outlined},
          {"Level complete! Three stars and a new best score", wrapped},
          {"1,000", outlined}};  // the same text in another style is another entry
}

TEST(TextCacheTest, AStartDrawsTheKeptTextsAsTheyWereRasterisedAndKeepsOnlyWhatItUsed) {
  Folder folder;
  const std::string file = TextCache::PathIn(folder.path.string());
  Font first;
  ASSERT_TRUE(first.Available()) << "DejaVu Sans is needed (fonts-dejavu-core)";
  auto cache = TextCache::Load(file, "fonts-1");
  EXPECT_FALSE(cache->Loaded()) << "no file yet";
  first.UseTextCache(cache);
  const std::vector<Sample> samples = Samples();
  std::vector<std::shared_ptr<const Font::Rendered>> drawn;
  for (const Sample& s : samples) drawn.push_back(first.Render(s.text, s.style));
  ASSERT_TRUE(cache->SaveUsed());

  Font second;
  auto kept = TextCache::Load(file, "fonts-1");
  ASSERT_TRUE(kept->Loaded());
  second.UseTextCache(kept);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Sample& s = samples[i];
    auto again = second.Render(s.text, s.style);
    ASSERT_TRUE(again) << s.text;
    EXPECT_EQ(again->Width, drawn[i]->Width) << s.text;
    EXPECT_EQ(again->Height, drawn[i]->Height);
    EXPECT_EQ(again->Padding, drawn[i]->Padding);
    EXPECT_EQ(again->LineCount, drawn[i]->LineCount);
    EXPECT_TRUE(SameCoverage(again->Fill, drawn[i]->Fill)) << s.text;
    EXPECT_TRUE(SameCoverage(again->Outline, drawn[i]->Outline)) << s.text;
  }
  EXPECT_EQ(second.RenderCount(), 0) << "nothing rasterised again";

  // A start that uses one kept text and draws a new one keeps those two, not the unused rest.
  Font third;
  auto partly = TextCache::Load(file, "fonts-1");
  third.UseTextCache(partly);
  third.Render(samples[1].text, samples[1].style);
  third.Render("4:59", Font::Style{});
  // Play comes from the file, so only 4:59 is rasterised and counted.
  EXPECT_EQ(third.RenderCount(), 1);
  ASSERT_TRUE(partly->SaveUsed());
  // Loaded afresh to see what reached the file: of the four kept entries only the used one stays,
  // and the new text makes two.
  EXPECT_EQ(TextCache::Load(file, "fonts-1")->Size(), 2u);
}

TEST(TextCacheTest, AFileOfOtherFontsOrADamagedOneIsAnEmptyCache) {
  Folder folder;
  const std::string file = TextCache::PathIn(folder.path.string());
  {
    Font font;
    auto cache = TextCache::Load(file, "fonts-1");
    font.UseTextCache(cache);
    for (const Sample& s : Samples()) font.Render(s.text, s.style);
    ASSERT_TRUE(cache->SaveUsed());
  }
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  {
    CaptureSink log;
    EXPECT_EQ(TextCache::Load(file, "fonts-2")->Size(), 0u) << "another key";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a stale cache is no damage";
  }
  // Here 8 + 4 + 7 = 19, so the wild count overwrites bytes 19 to 22 and the file keeps its
  // length. A change to the header's layout has to move this offset too, or that case would damage
  // some other field.
  const std::size_t countAt = 8 + 4 + std::string("fonts-1").size();  // after the magic and the key
  // (contents, what they are)
  const std::pair<std::string, const char*> damaged[] = {
      {whole.substr(0, whole.size() / 2), "cut short"},
      {whole + "x", "trailing bytes"},
      {std::string(whole.size(), '\x7f'), "not a cache"},
      {whole.substr(0, countAt) + std::string(4, '\xff') + whole.substr(countAt + 4), "a wild count"},
  };
  for (const auto& [contents, what] : damaged) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Load reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
    // A new sink for each case, so that one case's warning can't satisfy the next one's check.
    CaptureSink log;
    auto cache = TextCache::Load(file, "fonts-1");
    EXPECT_EQ(cache->Size(), 0u) << what;
    EXPECT_FALSE(cache->Loaded()) << what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged")) << what;
    Font font;
    font.UseTextCache(cache);
    EXPECT_TRUE(font.Render("Play", Font::Style{})) << what << ": texts still draw";
  }
}

}  // namespace
