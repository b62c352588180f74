#pragma once
// Checks level texts beyond what the parser refuses: everything that would make a level
// unbuildable, unwinnable or mis-filed. Each finding names the file, line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace KorrinMirthbay {

struct LevelFinding {
  std::string File;
  int Line = 0;
  int Column = 0;
  std::string Message;

  // "file:line:column: message"
  std::string ToString() const;
};

class LevelChecker {
public:
  LevelChecker() = delete;

  // Checks one text. `expectedNumber` is the level number of the resource path (from the file
  // name); when given, the MODE line must match it.
  static std::vector<LevelFinding> CheckText(const std::string& text, const std::string& fileName,
                                             std::optional<int> expectedNumber);
  // Reads and checks one file; its number is taken from a file name such as "12.txt".
  static std::vector<LevelFinding> CheckFile(const std::filesystem::path& file);
  // The level files of a Levels directory, in level-number order (other names after, by name).
  static std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& directory);
};

}  // namespace KorrinMirthbay
