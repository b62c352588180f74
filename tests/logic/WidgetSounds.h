#pragma once
// A sound system of one-second silent clips, and a count of the clips of a name playing now:
// with the clock held still, that is how often the name was played.
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/SoundFx.h"
#include "core/SoundPlayer.h"
#include "core/SoundSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay::testing {

inline SoundSystem& MakeSilentSoundSystem(engine::Engine& engine, const std::vector<std::string>& names) {
  engine.BeginConstruction();
  engine::GameObject* object = engine::GameObject::Create("SoundSystem");
  auto& pool = object->AddComponent<ObjectPool>();
  pool.InitialSize = 8;
  pool.Template = engine::Template{"SoundFx", [](engine::GameObject& root) {
                                     root.AddComponent<engine::AudioSource>();
                                     root.AddComponent<SoundFx>();
                                   }};
  SoundSystem& system = object->AddComponent<SoundSystem>();
  SoundCollection collection;
  for (const std::string& name : names) {
    collection.Sounds.push_back(
        std::make_shared<engine::AudioClip>(name, std::vector<std::int16_t>(22050, 0), 1, 22050));
  }
  system.Collections.push_back(std::move(collection));
  engine.EndConstruction();
  SoundPlayer::Initialize();
  return system;
}

inline int PlayingSounds(const std::string& name) {
  int count = 0;
  for (SoundFx* fx : engine::GameObject::FindObjectsOfType<SoundFx>()) {
    auto* source = fx->Owner().GetComponent<engine::AudioSource>();
    if (source && source->Clip() && source->Clip()->Name() == name) ++count;
  }
  return count;
}

}  // namespace KorrinMirthbay::testing
