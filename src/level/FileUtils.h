#pragma once
// Reads level texts: the resource "Levels/" + number under the data directory, the text format
// itself, and the check that a description can be built into a board.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "level/LevelInfo.h"
#include "level/LevelSourceMap.h"

namespace KorrinMirthbay {

class FileUtils {
public:
  FileUtils() = delete;

  // The resource "Levels/" + levelNum, parsed and checked with ValidateForBuild. None when
  // there is no such resource; a text that cannot be read or built throws LevelFormatError.
  static std::optional<LevelInfo> LoadLevel(int levelNum);

  // Parses a level text (a leading UTF-8 byte-order mark is skipped, a tab separates like a
  // blank). Throws LevelFormatError (resource name, line, column, reason) on a
  // piece that is not a 32-bit decimal integer or a keyword line with too few "/" parts; no
  // partial description is ever returned.
  static LevelInfo ProcessSrcDataFromString(const std::string& mapText, const std::string& resourceName = "level text");
  // The same, also noting where each part was found.
  static LevelInfo ProcessSrcDataFromString(const std::string& mapText, const std::string& resourceName,
                                            LevelSourceMap& sourceMap);

  // Parses a level text and checks it with ValidateForBuild: what every path that builds a
  // board reads a level with. Throws LevelFormatError.
  static LevelInfo ReadLevelText(const std::string& mapText, const std::string& resourceName);

  // True when a text resource exists at the resource path ("Levels/12").
  static bool FileExists(const std::string& path);

  // Refuses, before any piece is made, what the board builder and the bubble factory cannot
  // handle: Columns outside 2..10, Rows below 1, fewer accepted rows than Rows, a tile code of the
  // built area that no pool can build, and a colour-list entry that is not a colour.
  static void ValidateForBuild(const LevelInfo& info, const std::string& resourceName);

  // The text of a resource path, or none when it does not exist or the path is not a plain
  // relative path inside the engine's data directory.
  static std::optional<std::string> ReadTextResource(const std::string& path);
};

}  // namespace KorrinMirthbay
