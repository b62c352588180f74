#include "app/ContentDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace KorrinMirthbay {

std::string FindContentDirectory() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("MIRTHBAY_DATA_DIR"); env && *env) return env;
  std::error_code ec;
  if (fs::exists("data/GameConfiguration.json", ec)) return "data";
  return MIRTHBAY_SOURCE_DATA_DIR;
}

}  // namespace KorrinMirthbay
