#pragma once

#include <optional>
#include <string>

namespace KorrinMirthbay {

// The whole of text read as a finite float; nothing when any of it is left over, when it is
// not a number, or when it is infinite or not-a-number. Command-line values go through this.
std::optional<float> ParseFiniteFloat(const std::string& text);

}  // namespace KorrinMirthbay
