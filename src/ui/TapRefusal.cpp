#include "ui/TapRefusal.h"

#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

namespace KorrinMirthbay {

void TapRefusal::Refuse(engine::GameObject& target) {
  // A punch is an offset that dies back to nothing, so taps in quick succession never leave
  // the element displaced.
  engine::Tweens::DOPunchPosition(&target, {ShakeDistance, 0.0f, 0.0f}, ShakeSeconds, 8, 0.6f);
  SoundPlayer::PlaySoundFx(SoundName);
}

}  // namespace KorrinMirthbay
