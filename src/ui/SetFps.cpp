/*
 * Start passes Fps to the current engine; later changes to Fps are not passed on.
 */
#include "ui/SetFps.h"

#include "engine/scene/Engine.h"

namespace KorrinMirthbay {

void SetFps::Start() { engine::Engine::Current().SetTargetFrameRate(Fps); }

}  // namespace KorrinMirthbay
