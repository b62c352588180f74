// A level's picture against a reference drawn and checked by eye, pixel by pixel. After a
// deliberate change of the art, redraw it with
//   mirthbay levels render tests/data/picture-level.txt --width 240 --out tests/data/picture-level.png
// and look at it before committing.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "app/LevelPicture.h"
#include "engine/resources/Resources.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {
namespace {

// The level text and the reference picture lie in tests/data next to the data directory, so this
// path holds only while the two folders stay side by side.
const std::string kTestData = testpaths::DataDirectory() + "/../tests/data";

LevelInfo PictureLevel() {
  std::ifstream in(kTestData + "/picture-level.txt");
  std::stringstream text;
  text << in.rdbuf();
  return FileUtils::ProcessSrcDataFromString(text.str(), "picture-level.txt");
}

// Loads a picture and keeps a second copy with four bytes per pixel. rgba stays null when loading
// or converting fails, so check it before calling Pixel. The object owns both surfaces and frees
// them once, so it must not be copied; SDL_FreeSurface accepts null.
struct Surface {
  explicit Surface(const std::string& path) : surface(IMG_Load(path.c_str())) {
    if (surface) rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  }
  ~Surface() {
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
  }
  const std::uint8_t* Pixel(int x, int y) const {
    // pitch is the length of a row in bytes and may exceed width times four, so rows are stepped
    // by it.
    return static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  }
  SDL_Surface* surface = nullptr;
  SDL_Surface* rgba = nullptr;
};

TEST(LevelPictureTest, MatchesTheReferencePixelByPixel) {
  const engine::Resources::DataDirectoryScope dataDirectory(testpaths::DataDirectory());
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  const std::string out =
      (std::filesystem::temp_directory_path() / ("mirthbay-picture-" + std::to_string(getpid()) + ".png")).string();
  std::string problem;
  ASSERT_TRUE(LevelPicture::Write(PictureLevel(), config, out, 240, &problem)) << problem;
  Surface actual(out);
  Surface expected(kTestData + "/picture-level.png");
  // Both pictures are in memory by now, so the file goes before the assertions that could leave
  // the test early.
  std::filesystem::remove(out);
  ASSERT_TRUE(actual.rgba && expected.rgba);
  ASSERT_EQ(actual.rgba->w, expected.rgba->w);
  ASSERT_EQ(actual.rgba->h, expected.rgba->h);
  // Counts pixels, held below against one in 500: a picture of 240 by 400 has 96000 pixels and may
  // differ in 192.
  int differing = 0;
  for (int y = 0; y < actual.rgba->h; ++y) {
    for (int x = 0; x < actual.rgba->w; ++x) {
      const std::uint8_t* a = actual.Pixel(x, y);
      const std::uint8_t* e = expected.Pixel(x, y);
      for (int c = 0; c < 4; ++c) {
        // A channel may be off by 3, while 4 counts. The break keeps a pixel that differs in
        // several channels from being counted more than once.
        if (std::abs(a[c] - e[c]) > 3) {
          ++differing;
          break;
        }
      }
    }
  }
  // Rounding may move the odd edge pixel; a piece drawn wrong or missing changes hundreds.
  EXPECT_LE(differing, actual.rgba->w * actual.rgba->h / 500) << differing << " pixels differ";
}

TEST(LevelPictureTest, TallerBoardsGiveTallerPictures) {
  LevelInfo level = PictureLevel();
  const int short_ = LevelPicture::HeightFor(level, 240);
  level.Rows += 6;
  EXPECT_GT(LevelPicture::HeightFor(level, 240), short_ + 100);
}

TEST(LevelPictureTest, RefusesAWidthOutOfRange) {
  GameConfiguration config;
  std::string problem;
  // The message is checked as well as the result, so a failure for another reason, such as the
  // default configuration, does not pass for a refused width.
  EXPECT_FALSE(LevelPicture::Write(PictureLevel(), config, "/tmp/never-written.png", 10, &problem));
  EXPECT_NE(problem.find("width"), std::string::npos);
}

}  // namespace
}  // namespace KorrinMirthbay
