#pragma once
// Makes the game's clips from the synthesiser, keeping the results in a cache file so that
// later starts read them instead of synthesising again. The music, the slow part, can be made
// on a worker thread while the game already runs.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "content/SoundSynth.h"
#include "engine/AudioClip.h"

namespace KorrinMirthbay {

class SoundBank {
public:
  static constexpr int kSampleRate = 22050;

  // Every effect as a clip named after it. cacheDir may be empty (no cache).
  static std::vector<std::shared_ptr<engine::AudioClip>> LoadEffects(const std::string& cacheDir);
  static std::future<SynthPcm> LoadMusicAsync(const std::string& cacheDir);
  static SynthPcm LoadMusic(const std::string& cacheDir);

private:
  // Reads the cache at path when it holds exactly these entries at the game's rate; a file that
  // is there but does not is removed with one warning that names it.
  static bool ReadExpected(const std::string& path, const std::vector<std::string>& names,
                           std::vector<std::pair<std::string, SynthPcm>>& out);
  static bool ReadCache(const std::string& path, std::vector<std::pair<std::string, SynthPcm>>& out);
  static void WriteCache(const std::string& path, const std::vector<std::pair<std::string, SynthPcm>>& entries);
};

}  // namespace KorrinMirthbay
