#include "content/SoundContent.h"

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

}  // namespace KorrinMirthbay::content
