/*
 * Forwards the given sound name unchanged to SoundPlayer's static call.
 */
#include "core/PlaySound.h"

#include "core/SoundPlayer.h"

namespace KorrinMirthbay {

void PlaySound::Play(const std::string& soundName) { SoundPlayer::PlaySoundFx(soundName); }

}  // namespace KorrinMirthbay
