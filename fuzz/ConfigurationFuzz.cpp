// Any configuration text is read into a configuration or refused with a configuration error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "logic/ConfigurationError.h"
#include "logic/GameConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    KorrinMirthbay::GameConfiguration::FromJsonText(text, "fuzz.json");
  } catch (const KorrinMirthbay::ConfigurationError&) {
  }
  return 0;
}
