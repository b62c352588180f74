/*
 * Turns a level text into a list of findings. CheckFile reads the file and takes the expected
 * number from its name, then CheckText parses the text into a LevelInfo and a LevelSourceMap and
 * runs the size, number and tile checks over that pair. The checks share one Findings collector,
 * whose list is handed over at the end. A text the parser refuses gives a single finding, because
 * there is no complete level to check.
 */
#include "level/LevelChecker.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/BoundedFile.h"
#include "level/FileUtils.h"
#include "level/LevelFormatError.h"
#include "level/LevelSourceMap.h"
#include "level/TileCode.h"

namespace KorrinMirthbay {

namespace {

using Position = LevelSourceMap::Position;

class Findings {
public:
  explicit Findings(std::string fileName) : file(std::move(fileName)) {}

  // Positions missing from the text carry 0, so both numbers are raised to at least 1 to name a
  // real place in the file.
  void Add(Position at, std::string message) {
    list.push_back({file, std::max(at.Line, 1), std::max(at.Column, 1), std::move(message)});
  }
  // Moves the list out, so it has to be the last call on the object.
  std::vector<LevelFinding> Take() { return std::move(list); }

private:
  std::string file;
  std::vector<LevelFinding> list;
};

// A number from a file name such as "12.txt"; none for other names.
std::optional<int> NumberFromFileName(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  int number = 0;
  auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  // The whole stem must be a number that fits an int: "12" gives 12, while "12a" stops early and
  // gives none.
  if (stem.empty() || error != std::errc() || end != stem.data() + stem.size()) return std::nullopt;
  return number;
}

void CheckSize(const LevelInfo& info, const LevelSourceMap& map, Findings& findings) {
  if (map.SizeColumns.Line == 0) {
    findings.Add({1, 1}, "no SIZE line: the board has no width");
    // Without a SIZE line there is no source position for Columns or Rows, so the remaining size
    // checks are skipped.
    return;
  }
  if (info.Columns < 2 || info.Columns > LevelRow::kMaxColumns) {
    findings.Add(map.SizeColumns, "Columns is " + std::to_string(info.Columns) + "; a board has 2 to 10 columns");
  }
  if (info.Rows < 1) {
    findings.Add(map.TerminatingRow.Line ? map.TerminatingRow : map.SizeRows, "the board has no rows");
  } else if (static_cast<std::size_t>(info.Rows) > info.Tiles.size()) {
    findings.Add(map.SizeRows, "Rows is " + std::to_string(info.Rows) + " but only " +
                                   std::to_string(info.Tiles.size()) + " tile rows follow");
  }
}

void CheckNumbers(const LevelInfo& info, const LevelSourceMap& map, std::optional<int> expectedNumber,
                  Findings& findings) {
  // Without an expected number the MODE value is taken as it stands, so a file not named by number
  // passes this test.
  if (expectedNumber && info.Number != *expectedNumber) {
    findings.Add(map.Mode.Line ? map.Mode : Position{1, 1},
                 (map.Mode.Line ? "MODE is " + std::to_string(info.Number) : std::string("no MODE line")) +
                     " but the file is level " + std::to_string(*expectedNumber) +
                     "; stars and scores would be stored under the wrong level");
  }
  if (info.NumBubbles < 1) {
    findings.Add(map.LimitBubbles.Line ? map.LimitBubbles : Position{1, 1},
                 "the player gets " + std::to_string(info.NumBubbles) + " bubbles to shoot");
  }
  if (map.Stars[0].Line == 0) {
    findings.Add({1, 1}, "no STARS line: the level has no star thresholds");
    // LevelInfo starts its thresholds at 0, so going on could report Star3Score as a second
    // finding for the same absence.
    return;
  }
  // At most one threshold finding is made. Equal neighbours pass: 100/100/200 is accepted,
  // 300/200/400 is reported.
  if (info.Star3Score <= 0) {
    // The score bar divides by the three-star threshold.
    findings.Add(map.Stars[2], "Star3Score is " + std::to_string(info.Star3Score) + "; it must be above 0");
  } else if (info.Star1Score < 0) {
    findings.Add(map.Stars[0], "Star1Score is negative");
  } else if (info.Star1Score > info.Star2Score || info.Star2Score > info.Star3Score) {
    findings.Add(map.Stars[0], "star thresholds " + std::to_string(info.Star1Score) + "/" +
                                   std::to_string(info.Star2Score) + "/" + std::to_string(info.Star3Score) +
                                   " are not in increasing order");
  }
}

// Every tile of the accepted rows: codes no pool can build anywhere (the colour list and the
// goal read all ten positions), collectables that are counted but never built, and whether
// the built board carries any collectable at all.
void CheckTiles(const LevelInfo& info, const LevelSourceMap& map, Findings& findings) {
  bool anyCollectable = false;
  for (std::size_t r = 0; r < info.Tiles.size(); ++r) {
    const std::int32_t row = static_cast<std::int32_t>(r);
    // Widened: a SIZE at the integer limit must not wrap.
    const std::int64_t width = std::int64_t{info.Columns} - (row % 2);
    for (std::size_t c = 0; c < info.Tiles[r].Tiles.size(); ++c) {
      const TileCode tile(info.Tiles[r].Tiles[c]);
      // Relies on map.Tiles having an entry for each row of info.Tiles. A code with no position of
      // its own is reported at column 1 of the line where the row's first code stands.
      const Position at = map.Tiles[r][c].Line ? map.Tiles[r][c] : Position{map.Tiles[r][0].Line, 1};
      // With Columns 8 and both rows in play, row 0 builds indices 0 to 7 and row 1 only 0 to 6,
      // so a code at index 7 of row 1 is read but not built.
      const bool built = row < info.Rows && static_cast<std::int64_t>(c) < width;
      // Tested for codes outside the board too. The cover test runs only when the code has no
      // build problem, so one code gives at most one of these two findings.
      if (auto problem = tile.BuildProblem()) {
        findings.Add(at, *problem);
      } else if (!tile.IsEmpty() && tile.Cover() > 2) {
        findings.Add(at, "tile code " + std::to_string(tile.Code) + " names cover " + std::to_string(tile.Cover()) +
                             "; covers are 1 (ice) and 2 (cloud)");
      }
      if (!tile.CarriesCollectable()) continue;
      if (built) {
        anyCollectable = true;
      } else {
        findings.Add(at, "collectable tile " + std::to_string(tile.Code) +
                             " lies outside the board but counts toward the goal: the level cannot be won");
      }
    }
  }
  if (!anyCollectable) {
    findings.Add({map.Tiles.empty() ? 1 : map.Tiles.front()[0].Line, 1},
                 "no collectable-carrying bubble (codes 60-66): the level would be won by its first shot");
  }
}

}  // namespace

std::string LevelFinding::ToString() const {
  return File + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": " + Message;
}

std::vector<LevelFinding> LevelChecker::CheckText(const std::string& text, const std::string& fileName,
                                                  std::optional<int> expectedNumber) {
  Findings findings(fileName);
  LevelSourceMap map;
  LevelInfo info;
  try {
    info = FileUtils::ProcessSrcDataFromString(text, fileName, map);
  } catch (const LevelFormatError& error) {
    findings.Add({error.Line(), error.Column()}, error.Reason());
    return findings.Take();
  }
  CheckSize(info, map, findings);
  CheckNumbers(info, map, expectedNumber, findings);
  CheckTiles(info, map, findings);
  return findings.Take();
}

std::vector<LevelFinding> LevelChecker::CheckFile(const std::filesystem::path& file) {
  std::string problem;
  const std::optional<std::string> text = engine::BoundedFile::Read(file, problem);
  // A file that cannot be read becomes a finding at 1:1, so callers handle it like a faulty level.
  if (!text) return {{file.string(), 1, 1, problem}};
  return CheckText(*text, file.string(), NumberFromFileName(file));
}

std::vector<std::filesystem::path> LevelChecker::LevelFiles(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code overload, a directory that cannot be opened gives an empty list instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const auto na = NumberFromFileName(a);
    const auto nb = NumberFromFileName(b);
    // Compared as numbers, 2.txt comes before 10.txt, which a comparison of names would reverse.
    if (na && nb) return *na < *nb;
    // Exactly one name is a number here, and that one goes first; this keeps the two groups apart
    // and the ordering consistent for std::sort.
    if (na || nb) return na.has_value();
    return a.filename() < b.filename();
  });
  return files;
}

}  // namespace KorrinMirthbay
