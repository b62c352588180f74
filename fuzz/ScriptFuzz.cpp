// Any script text parses into commands or fails with a script error naming its line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    KorrinMirthbay::ScriptRunner::Parse(text, "fuzz.txt");
  } catch (const KorrinMirthbay::ScriptError&) {
  }
  return 0;
}
