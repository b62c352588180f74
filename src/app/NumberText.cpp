/*
 * Reads a float with std::stof and keeps it only when no character is left over and the value is
 * finite.
 */
#include "app/NumberText.h"

#include <cmath>
#include <exception>

namespace KorrinMirthbay {

std::optional<float> ParseFiniteFloat(const std::string& text) {
  try {
    std::size_t used = 0;
    float value = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace KorrinMirthbay
