#include "content/SoundBank.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

namespace {
// Bump when the synthesiser changes, so that old caches are ignored.
constexpr const char* kCacheVersion = "1";
constexpr char kMagic[8] = {'M', 'B', 'S', 'N', 'D', '0', '0', '1'};

std::string CachePath(const std::string& dir, const std::string& what) {
  if (dir.empty()) return {};
  return (std::filesystem::path(dir) /
          ("sounds-" + what + "-v" + kCacheVersion + "-" + std::to_string(SoundBank::kSampleRate) + ".bin"))
      .string();
}

// The entries a cache must hold: the expected names in order, each at the game's rate with
// some sound in it. Anything else is a damaged cache, whatever its header says.
bool Matches(const std::vector<std::pair<std::string, SynthPcm>>& entries, const std::vector<std::string>& names) {
  if (entries.size() != names.size()) return false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [name, pcm] = entries[i];
    if (name != names[i] || pcm.SampleRate != SoundBank::kSampleRate || pcm.Samples.empty()) return false;
  }
  return true;
}

template <class T>
bool ReadValue(std::FILE* f, T& value) {
  return std::fread(&value, sizeof(T), 1, f) == 1;
}
}  // namespace

bool SoundBank::ReadExpected(const std::string& path, const std::vector<std::string>& names,
                             std::vector<std::pair<std::string, SynthPcm>>& out) {
  if (path.empty() || !std::filesystem::exists(path)) return false;
  if (ReadCache(path, out) && Matches(out, names)) return true;
  engine::Log::Warning("Sound cache " + path + " is damaged; it is made again");
  out.clear();
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return false;
}

bool SoundBank::ReadCache(const std::string& path, std::vector<std::pair<std::string, SynthPcm>>& out) {
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = true;
  char magic[8];
  std::uint32_t count = 0;
  ok = std::fread(magic, 1, 8, f) == 8 && std::memcmp(magic, kMagic, 8) == 0 && ReadValue(f, count) && count < 1000;
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    std::uint32_t nameLength = 0, rate = 0, samples = 0;
    ok = ReadValue(f, nameLength) && nameLength < 256;
    std::string name(ok ? nameLength : 0, '\0');
    ok = ok && std::fread(name.data(), 1, nameLength, f) == nameLength && ReadValue(f, rate) && ReadValue(f, samples) &&
         samples < 50'000'000u;
    if (!ok) break;
    SynthPcm pcm;
    pcm.SampleRate = static_cast<int>(rate);
    pcm.Samples.resize(samples);
    ok = std::fread(pcm.Samples.data(), sizeof(std::int16_t), samples, f) == samples;
    out.emplace_back(std::move(name), std::move(pcm));
  }
  // Nothing may follow the last entry.
  ok = ok && std::fgetc(f) == EOF;
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

void SoundBank::WriteCache(const std::string& path, const std::vector<std::pair<std::string, SynthPcm>>& entries) {
  if (path.empty()) return;
  // Written to a side file of this process's own and renamed, so neither a crash nor another
  // game making the same cache at once leaves a half or mixed cache behind.
  std::string temporary = path + ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return;
  bool ok = std::fwrite(kMagic, 1, 8, f) == 8;
  std::uint32_t count = static_cast<std::uint32_t>(entries.size());
  ok = ok && std::fwrite(&count, sizeof count, 1, f) == 1;
  for (const auto& [name, pcm] : entries) {
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    std::uint32_t rate = static_cast<std::uint32_t>(pcm.SampleRate);
    std::uint32_t samples = static_cast<std::uint32_t>(pcm.Samples.size());
    ok = ok && std::fwrite(&nameLength, sizeof nameLength, 1, f) == 1 &&
         std::fwrite(name.data(), 1, nameLength, f) == nameLength && std::fwrite(&rate, sizeof rate, 1, f) == 1 &&
         std::fwrite(&samples, sizeof samples, 1, f) == 1 &&
         std::fwrite(pcm.Samples.data(), sizeof(std::int16_t), samples, f) == samples;
  }
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(temporary, path, ec);
    // A browser keeps the cache only once it is written back to its storage.
    engine::Browser::PersistSaveFolder();
  } else {
    std::filesystem::remove(temporary, ec);
  }
}

std::vector<std::shared_ptr<engine::AudioClip>> SoundBank::LoadEffects(const std::string& cacheDir) {
  std::string path = CachePath(cacheDir, "effects");
  std::vector<std::pair<std::string, SynthPcm>> entries;
  if (!ReadExpected(path, SoundSynth::EffectNames(), entries)) {
    entries.clear();
    for (const std::string& name : SoundSynth::EffectNames())
      entries.emplace_back(name, SoundSynth::MakeEffect(name, kSampleRate));
    WriteCache(path, entries);
  }
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  clips.reserve(entries.size());
  for (auto& [name, pcm] : entries) {
    clips.push_back(std::make_shared<engine::AudioClip>(name, std::move(pcm.Samples), 1, pcm.SampleRate));
  }
  return clips;
}

SynthPcm SoundBank::LoadMusic(const std::string& cacheDir) {
  std::string path = CachePath(cacheDir, "music");
  std::vector<std::pair<std::string, SynthPcm>> entries;
  if (ReadExpected(path, {"Music"}, entries)) return std::move(entries[0].second);
  SynthPcm music = SoundSynth::MakeMusicLoop(kSampleRate);
  WriteCache(path, {{"Music", music}});
  return music;
}

std::future<SynthPcm> SoundBank::LoadMusicAsync(const std::string& cacheDir) {
  // Without threads the synthesis waits for its first reader, which runs it on the main thread.
  const auto policy = engine::Browser::ThreadsAvailable() ? std::launch::async : std::launch::deferred;
  return std::async(policy, [cacheDir] { return LoadMusic(cacheDir); });
}

}  // namespace KorrinMirthbay
