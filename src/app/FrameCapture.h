#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace KorrinMirthbay {

// Saves the engine's last rendered frame as a PNG at path; on failure says why in problem
// (when given) and returns false. Shared by the command-line pictures (level renders, curve plots).
bool SaveRenderedFrame(engine::Engine& engine, const std::string& path, std::string* problem);

}  // namespace KorrinMirthbay
