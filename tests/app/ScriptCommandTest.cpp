/*
 * Runs the built game headless on small scripts and judges it from outside, by its exit code, its
 * printed text and the screenshot it leaves. The fixture's Run writes the script to run.txt,
 * starts the binary through the shell and sends both output streams to out.txt, which a test reads
 * afterwards. The directory is named by the process id alone, so tests within one process must run
 * one after another.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

class ScriptCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& script, const std::string& extra = "") {
    fs::path file = dir / "run.txt";
    std::ofstream(file) << script;
    std::string command = KorrinMirthbay::testpaths::GameBinary() + " script " + file.string() +
                          " --headless --memory-store --seed 1 " + extra + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked; -1 stands
    // for a run that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

// Counts distinct colours in a coarse grid of the image: a drawn scene has many, an empty
// or failed frame one or two.
int DistinctColours(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return 0;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::set<std::uint32_t> colours;
  auto* pixels = static_cast<std::uint8_t*>(image->pixels);
  // Looking at every 16th pixel in both directions is enough to tell a drawn scene from a blank
  // one.
  for (int y = 0; y < image->h; y += 16) {
    for (int x = 0; x < image->w; x += 16) {
      std::uint32_t c;
      std::memcpy(&c, pixels + y * image->pitch + x * 4, 4);
      // Keeps the upper four bits of each channel, so slight shading is not a new colour: 0x12 and
      // 0x1F both become 0x10.
      colours.insert(c & 0xF0F0F0F0u);
    }
  }
  SDL_FreeSurface(image);
  return static_cast<int>(colours.size());
}

TEST_F(ScriptCommandTest, HeadlessScriptWritesAScreenshotOfTheLevel) {
  fs::path shot = dir / "level1.png";
  ASSERT_EQ(Run("wait 1\nscreenshot " + shot.string() + "\n", "--level 1"), 0);
  ASSERT_TRUE(fs::exists(shot));
  // A file that cannot be loaded counts as 0 colours, so a broken picture fails here too.
  EXPECT_GT(DistinctColours(shot), 10);
}

TEST_F(ScriptCommandTest, AMalformedScriptFailsBeforeTheGameStarts) {
  EXPECT_EQ(Run("wait 1\nteleport 3 4\n"), 1);
  std::ifstream out(dir / "out.txt");
  std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("run.txt:2: unknown command 'teleport'"), std::string::npos) << text;
}

TEST_F(ScriptCommandTest, ADirectoryOrAnOutOfRangeSeedIsRefused) {
  const std::string binary = KorrinMirthbay::testpaths::GameBinary();
  const std::string out = " > " + (dir / "out.txt").string() + " 2>&1";
  for (const std::string& arguments :
       {" script " + dir.string() + " --headless --memory-store",
        " script " + (dir / "run.txt").string() + " --headless --memory-store --seed 1e23"}) {
    std::ofstream(dir / "run.txt") << "wait 1\n";
    const int status = std::system((binary + arguments + out).c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << arguments;
  }
  // Each run overwrites out.txt, so it now holds the output of the last case, the one with the bad
  // seed. Adding a case after it would break this check.
  std::ifstream text(dir / "out.txt");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(text), {}).find("--seed"), std::string::npos);
}

}  // namespace
