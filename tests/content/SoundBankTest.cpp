/*
 * Builds the effects cache once in a private folder, keeps its bytes as the good copy, then spoils
 * the file in four ways and loads again after each. A load must still give a full set of clips,
 * log one warning and write back the same bytes. The music cache then gets the effects file's
 * contents and must be refused too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/SoundBank.h"
#include "content/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace KorrinMirthbay {
namespace {

namespace fs = std::filesystem;

// Gives an empty vector when the file can't be opened, so a missing cache shows up as a mismatch
// with the good bytes.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters for the half-length case: without it the old tail would stay. The stream
// closes on return, so the bytes are on file before the next load.
void Overwrite(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A damaged cache never stops a start: it is discarded with one warning naming the file and
// made again, and the next start reads the new one quietly.
TEST(SoundBankTest, ADamagedSoundCacheIsDiscardedAndMadeAgain) {
  // One folder per process: the shuffled runs of this program go on side by side.
  const fs::path dir = fs::path(::testing::TempDir()) / ("mirthbay-sound-cache-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SoundBank::LoadEffects(dir.string());
  fs::path cache;
  // The search covers the whole path, so the folder's own name must hold neither "effects" nor
  // "music".
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().string().find("effects") != std::string::npos) cache = entry.path();
  ASSERT_FALSE(cache.empty());
  const std::vector<char> good = Bytes(cache);
  // The first name starts at byte 16 and the rate follows it, so a five-letter name would put the
  // rate at byte 21.
  const std::size_t firstRate = 12 + 4 + SoundSynth::EffectNames()[0].size();
  const std::vector<std::pair<const char*, std::function<void(std::vector<char>&)>>> damages = {
      {"a sample rate of 7",
       [&](std::vector<char>& b) {
         const std::uint32_t rate = 7;
         std::memcpy(&b[firstRate], &rate, sizeof rate);
       }},
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
      {"bytes after the end", [](std::vector<char>& b) { b.push_back('x'); }},
      {"another name", [](std::vector<char>& b) { b[16] ^= 0x20; }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    // Starts from the good bytes again, so damages don't add up.
    std::vector<char> bytes = good;
    damage(bytes);
    Overwrite(cache, bytes);
    engine::CaptureSink log;
    const auto clips = SoundBank::LoadEffects(dir.string());
    ASSERT_EQ(clips.size(), SoundSynth::EffectNames().size());
    EXPECT_EQ(clips[0]->SampleRate(), SoundBank::kSampleRate);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, cache.string()));
    // Equal bytes also require that making the effects twice gives identical samples.
    EXPECT_EQ(Bytes(cache), good) << "the cache is made again";
  }
  SoundBank::LoadMusic(dir.string());
  // Created after the first music load, so only the load of the swapped file is counted.
  engine::CaptureSink log;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().string().find("music") != std::string::npos) Overwrite(entry.path(), good);
  EXPECT_EQ(SoundBank::LoadMusic(dir.string()).SampleRate, SoundBank::kSampleRate)
      << "an effects file in the music's place is no music";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace KorrinMirthbay
