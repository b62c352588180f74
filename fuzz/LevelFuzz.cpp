// Any text given to the level reader and the checker ends in a level, a format error or a
// list of findings: never a crash, a hang or an exception of another kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/FileUtils.h"
#include "level/LevelChecker.h"
#include "level/LevelFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    KorrinMirthbay::FileUtils::ReadLevelText(text, "fuzz.txt");
  } catch (const KorrinMirthbay::LevelFormatError&) {
  }
  KorrinMirthbay::LevelChecker::CheckText(text, "12.txt", 12);
  return 0;
}
