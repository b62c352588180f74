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
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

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

// Hands the music loop to the source once the background synthesis has finished.
class MusicLoader : public engine::Component {
public:
  void Update() override {
    auto& music = Music();
    if (!music.valid() || music.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    auto* source = Owner().GetComponent<engine::AudioSource>();
    if (source && !source->Clip()) {
      const SynthPcm& pcm = music.get();
      source->SetClip(std::make_shared<engine::AudioClip>("Music", pcm.Samples, 1, pcm.SampleRate));
      source->SetLoop(true);
      source->Play();
    }
    SetEnabled(false);
  }
  const char* TypeName() const override { return "MusicLoader"; }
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
  if (Music().valid()) return;
  Music() = SoundBank::LoadMusicAsync(cacheDirectory).share();
}

bool SoundContent::MusicRequested() { return Music().valid(); }

void SoundContent::AddMusic(engine::GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<MusicLoader>();
}

}  // namespace KorrinMirthbay::content
