#include "ui/SetFps.h"

#include "engine/Engine.h"

namespace KorrinMirthbay {

void SetFps::Start() { engine::Engine::Current().SetTargetFrameRate(Fps); }

}  // namespace KorrinMirthbay
