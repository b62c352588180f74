/*
 * Passes the fields, as they stand at the call, to Transition::LoadLevel.
 */
#include "ui/ScreenTransition.h"

#include "ui/Transition.h"

namespace KorrinMirthbay {

void ScreenTransition::PerformTransition() { Transition::LoadLevel(Scene, Duration, Color); }

}  // namespace KorrinMirthbay
