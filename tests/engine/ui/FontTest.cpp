// The fallback font for letters DejaVu Sans lacks: CJK texts draw real letters instead of
// boxes, Latin stays in DejaVu on the same baseline, and without the fallback texts draw as
// before after one warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ScopedEnv.h"
#include "engine/platform/Log.h"
#include "engine/ui/Font.h"

using namespace engine;

namespace {

const char* const kCoinsGranted = "获得金币！";

// Rows and columns of a texture that hold any coverage, and the coverage in all.
struct Ink {
  int top = -1, bottom = -1, left = -1, right = -1;
  long total = 0;
};

Ink InkOf(const Texture& texture, int fromX = 0, int toX = -1) {
  Ink ink;
  if (toX < 0) toX = texture.Width();
  for (int y = 0; y < texture.Height(); ++y) {
    for (int x = fromX; x < toX; ++x) {
      int a = texture.Pixels()[y * texture.Width() + x].a;
      if (a < 128) continue;
      ink.total += a;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      ink.left = ink.left < 0 ? x : std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

bool SamePixels(const Texture& a, const Texture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int i = 0; i < a.Width() * a.Height(); ++i) {
    if (a.Pixels()[i].a != b.Pixels()[i].a) return false;
  }
  return true;
}

class FontFallbackTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(withFallback.Available()) << "DejaVu Sans is needed (fonts-dejavu-core)";
    ASSERT_FALSE(Font::FindFallbackFile().empty()) << "Droid Sans Fallback is needed (fonts-droid-fallback)";
  }

  CaptureSink log;  // keeps the missing fallback's warning off the console
  Font withFallback;
  Font mainOnly{Font::SearchFolders(), {"/nonexistent/fallback"}};
};

struct StyleCase {
  const char* name;
  Font::Style style;
};

class FontFallbackStyleTest : public FontFallbackTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(FontFallbackStyleTest, CjkLettersAreDrawnByTheFallbackInsteadOfBoxes) {
  const Font::Style& style = GetParam().style;
  auto letters = withFallback.Render(kCoinsGranted, style);
  auto boxes = mainOnly.Render(kCoinsGranted, style);
  ASSERT_TRUE(letters && boxes);
  EXPECT_TRUE(letters->UsedFallback);
  EXPECT_FALSE(boxes->UsedFallback);
  EXPECT_FALSE(SamePixels(*letters->Fill, *boxes->Fill));
  // Ideographs and the full-width mark advance a whole em each.
  EXPECT_NEAR(letters->Width - 2 * letters->Padding, 5 * style.PixelSize, style.PixelSize / 4);
  // The five letters are drawn from left to right, each with ink of its own.
  const int em = style.PixelSize;
  for (int i = 0; i < 4; ++i) {
    const int from = letters->Padding + i * em;
    Ink ink = InkOf(*letters->Fill, from, from + em);
    EXPECT_GT(ink.total, 0) << "letter " << i;
  }
  if (style.OutlinePixels > 0) {
    ASSERT_TRUE(letters->Outline);
    Ink fill = InkOf(*letters->Fill);
    Ink outline = InkOf(*letters->Outline);
    // The outline surrounds the letters on every side.
    EXPECT_LT(outline.left, fill.left);
    EXPECT_GT(outline.right, fill.right);
    EXPECT_LT(outline.top, fill.top);
    EXPECT_GT(outline.bottom, fill.bottom);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, FontFallbackStyleTest,
                         ::testing::Values(StyleCase{"Regular", Font::Style{false, 48, 0, 0, Font::Align::Left}},
                                           StyleCase{"Bold", Font::Style{true, 48, 0, 0, Font::Align::Left}},
                                           StyleCase{"Outlined", Font::Style{true, 64, 4, 0, Font::Align::Center}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(FontFallbackTest, LatinStaysInTheMainFontOnTheSameBaselineAsTheFallback) {
  Font::Style style;
  style.PixelSize = 64;
  auto mixed = withFallback.Render("Coins 金币", style);
  auto latin = withFallback.Render("Coins", style);
  ASSERT_TRUE(mixed && latin);
  ASSERT_TRUE(mixed->UsedFallback);
  EXPECT_FALSE(latin->UsedFallback);
  // The Latin letters are DejaVu's own pixels, possibly lower in the taller line.
  Ink latinInk = InkOf(*latin->Fill);
  Ink mixedLatinInk = InkOf(*mixed->Fill, 0, latin->Width);
  ASSERT_GT(latinInk.total, 0);
  EXPECT_EQ(mixedLatinInk.total, latinInk.total);
  EXPECT_EQ(mixedLatinInk.bottom - mixedLatinInk.top, latinInk.bottom - latinInk.top);
  // The ideographs stand on the Latin letters' baseline: their feet near its line and
  // their heads at least as high as the capitals'.
  Ink cjk = InkOf(*mixed->Fill, latin->Width + style.PixelSize / 8);
  ASSERT_GT(cjk.total, 0);
  EXPECT_NEAR(cjk.bottom, mixedLatinInk.bottom, style.PixelSize / 10);
  EXPECT_LE(cjk.top, mixedLatinInk.top + style.PixelSize / 10);
}

TEST_F(FontFallbackTest, CjkWithoutSpacesWrapsByTheFallbacksWidths) {
  Font::Style style;
  style.PixelSize = 40;
  style.WrapWidth = 3 * 40 + 20;  // three ideographs and a half
  auto wrapped = withFallback.Render("获得金币获得金币", style);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->LineCount, 3);
  EXPECT_LE(wrapped->Width, style.WrapWidth);
}

TEST_F(FontFallbackTest, MissingFallbackWarnsOnceAndDrawsAsTheMainFontAlone) {
  log.Clear();
  EXPECT_TRUE(mainOnly.Render("Score 120", {}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a text the main font covers needs no fallback";
  auto first = mainOnly.Render(kCoinsGranted, {});
  auto second = mainOnly.Render("获得体力！", {});
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->UsedFallback);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DroidSansFallbackFull.ttf"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MIRTHBAY_FALLBACK_FONT_DIR"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FontFallbackTest, BrokenFallbackIsReportedOnceAndDrawsAsTheMainFontAlone) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mirthbay-broken-fallback-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "DroidSansFallbackFull.ttf") << "not a font";
  {
    Font font(Font::SearchFolders(), {dir.string()});
    log.Clear();
    Font::Style large;
    large.PixelSize = 64;
    large.OutlinePixels = 3;
    auto small = font.Render(kCoinsGranted, {});
    auto outlined = font.Render(kCoinsGranted, large);
    ASSERT_TRUE(small && outlined);
    EXPECT_FALSE(small->UsedFallback || outlined->UsedFallback);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DroidSansFallbackFull.ttf"));
  }
  fs::remove_all(dir);
}

TEST_F(FontFallbackTest, TheFallbackFolderCanBeSetFromTheEnvironment) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mirthbay-fallback-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::create_symlink(Font::FindFallbackFile(), dir / "DroidSansFallbackFull.ttf");
  {
    ScopedEnv env("MIRTHBAY_FALLBACK_FONT_DIR", dir.c_str());
    EXPECT_EQ(Font::FallbackSearchFolders().front(), dir.string());
    EXPECT_EQ(Font::FindFallbackFile(), (dir / "DroidSansFallbackFull.ttf").string());
    Font font(Font::SearchFolders(), {dir.string()});
    auto rendered = font.Render(kCoinsGranted, {});
    ASSERT_TRUE(rendered);
    EXPECT_TRUE(rendered->UsedFallback);
  }
  fs::remove_all(dir);
}

}  // namespace
