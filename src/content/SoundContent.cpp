#include "content/SoundContent.h"

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "content/SoundBank.h"
#include "core/ObjectPool.h"
#include "core/SoundCollection.h"
#include "core/SoundFx.h"
#include "core/SoundSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Browser.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay::content {

namespace {
std::vector<std::shared_ptr<engine::AudioClip>>& Effects() {
  static std::vector<std::shared_ptr<engine::AudioClip>> effects;
  return effects;
}
bool loaded = false;

std::shared_future<SynthPcm>& Music() {
  static std::shared_future<SynthPcm> music;
  return music;
}

// The music as a clip, made once from the finished synthesis and shared by every scene.
std::shared_ptr<engine::AudioClip>& MusicClip() {
  static std::shared_ptr<engine::AudioClip> clip;
  return clip;
}

// Hands the music loop to the source once the background synthesis has finished.
class MusicLoader : public engine::Component {
public:
  void Update() override {
    auto& music = Music();
    if (!MusicClip()) {
      if (!music.valid()) return;
      const std::future_status status = music.wait_for(std::chrono::seconds(0));
      // A deferred synthesis (no threads) runs once the first frames are on screen.
      if (status == std::future_status::timeout) return;
      if (status == std::future_status::deferred && ++framesBeforeSynthesis < kFramesBeforeSynthesis) return;
      // In a browser the music's cache may still be on its way back from the page's storage.
      if (status == std::future_status::deferred && !engine::Browser::SaveFolderRestored()) return;
      const SynthPcm& pcm = music.get();
      MusicClip() = std::make_shared<engine::AudioClip>("Music", pcm.Samples, 1, pcm.SampleRate);
      music = {};  // the clip holds the samples now; one copy is enough
    }
    auto* source = Owner().GetComponent<engine::AudioSource>();
    if (source && !source->Clip()) {
      source->SetClip(MusicClip());
      source->SetLoop(true);
      source->Play();
    }
    SetEnabled(false);
  }
  const char* TypeName() const override { return "MusicLoader"; }

private:
  static constexpr int kFramesBeforeSynthesis = 30;
  int framesBeforeSynthesis = 0;
};
}  // namespace

void SoundContent::LoadEffects(const std::string& cacheDirectory) {
  if (loaded) return;
  Effects() = SoundBank::LoadEffects(cacheDirectory);
  loaded = true;
}

bool SoundContent::EffectsLoaded() { return loaded && !Effects().empty(); }

void SoundContent::BuildSoundSystem() {
  if (!EffectsLoaded()) return;
  engine::GameObject* object = engine::GameObject::Create("SoundSystem");
  auto& pool = object->AddComponent<ObjectPool>();
  pool.InitialSize = 8;
  pool.Template = {"SoundFx", [](engine::GameObject& root) {
                     root.AddComponent<engine::AudioSource>();
                     root.AddComponent<SoundFx>();
                   }};
  auto& system = object->AddComponent<SoundSystem>();
  system.Collections.push_back(SoundCollection{Effects()});
}

void SoundContent::LoadMusic(const std::string& cacheDirectory) {
  if (Music().valid() || MusicClip()) return;
  Music() = SoundBank::LoadMusicAsync(cacheDirectory).share();
}

bool SoundContent::MusicRequested() { return Music().valid() || MusicClip() != nullptr; }

void SoundContent::AddMusic(engine::GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<MusicLoader>();
}

}  // namespace KorrinMirthbay::content
