#pragma once
// A named set of clips; a clip's name is the key the game plays it by.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace KorrinMirthbay {

struct SoundCollection {
  std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
};

}  // namespace KorrinMirthbay
