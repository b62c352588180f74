#include "app/ContentDirectory.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace KorrinMirthbay {

namespace {
// The folder of the running program; SDL_GetBasePath ends it with a separator.
std::filesystem::path ProgramDirectory() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  if (!base) return {};
  return std::filesystem::path(base.get());
}

// An installed game keeps its content in ../share/mirthbay beside bin/, wherever the prefix is.
std::filesystem::path InstalledContentDirectory(const std::filesystem::path& program) {
  if (program.empty()) return {};
  return program.parent_path().parent_path() / "share" / "mirthbay";
}

// A game built in a clone finds the clone's content through the file the build writes beside it
// (read at run time, so the compiled code does not depend on where the clone lives).
std::string BuildTreeContentDirectory(const std::filesystem::path& program) {
  if (program.empty()) return {};
  std::ifstream in(program / "content-directory.txt");
  std::string directory;
  std::getline(in, directory);
  return directory;
}
}  // namespace

std::string FindContentDirectory() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("MIRTHBAY_DATA_DIR"); env && *env) return env;
  std::error_code ec;
  if (fs::exists("data/GameConfiguration.json", ec)) return "data";
  const fs::path program = ProgramDirectory();
  if (const fs::path installed = InstalledContentDirectory(program);
      !installed.empty() && fs::exists(installed / "GameConfiguration.json", ec)) {
    return installed.string();
  }
  if (std::string built = BuildTreeContentDirectory(program); !built.empty()) return built;
  return "data";
}

}  // namespace KorrinMirthbay
