/*
 * Asks the engine's render system for a screenshot; a missing system and a failed write are
 * reported with the same message.
 */
#include "app/FrameCapture.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"

namespace KorrinMirthbay {

bool SaveRenderedFrame(engine::Engine& engine, const std::string& path, std::string* problem) {
  auto* render = engine.GetSystem<engine::RenderSystem>();
  if (!render || !render->Screenshot(path)) {
    if (problem) *problem = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace KorrinMirthbay
