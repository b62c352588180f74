#include "app/ContentDirectory.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace KorrinMirthbay {

namespace {
// An installed game keeps its content in ../share/mirthbay beside bin/, wherever the prefix is.
std::filesystem::path InstalledContentDirectory() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  if (!base) return {};
  return std::filesystem::path(base.get()).parent_path().parent_path() / "share" / "mirthbay";
}
}  // namespace

std::string FindContentDirectory() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("MIRTHBAY_DATA_DIR"); env && *env) return env;
  std::error_code ec;
  if (fs::exists("data/GameConfiguration.json", ec)) return "data";
  if (const fs::path installed = InstalledContentDirectory();
      !installed.empty() && fs::exists(installed / "GameConfiguration.json", ec)) {
    return installed.string();
  }
  return MIRTHBAY_SOURCE_DATA_DIR;
}

}  // namespace KorrinMirthbay
