#include "TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace KorrinMirthbay::testpaths {

namespace {
// The environment wins; else test-paths.txt, which the build writes beside each test program.
// Tests cannot run without their paths, so a missing one ends the program with its name.
std::string Lookup(const std::string& name) {
  if (const char* value = std::getenv(name.c_str()); value && *value) return value;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path file = program.parent_path() / "test-paths.txt";
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == '=') {
      return line.substr(name.size() + 1);
    }
  }
  std::fprintf(stderr, "%s is set neither in the environment nor in %s\n", name.c_str(), file.c_str());
  std::abort();
}
}  // namespace

const std::string& DataDirectory() {
  static const std::string path = Lookup("MIRTHBAY_TEST_DATA_DIR");
  return path;
}

const std::string& SourceDirectory() {
  static const std::string path = Lookup("MIRTHBAY_TEST_SOURCE_DIR");
  return path;
}

const std::string& GameBinary() {
  static const std::string path = Lookup("MIRTHBAY_BINARY");
  return path;
}

}  // namespace KorrinMirthbay::testpaths
