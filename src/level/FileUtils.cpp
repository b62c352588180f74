#include "level/FileUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/BoosterKinds.h"
#include "engine/platform/PrintableText.h"
#include "engine/resources/Resources.h"
#include "level/LevelFormatError.h"
#include "level/TileCode.h"

namespace KorrinMirthbay {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// One line of the text with where it came from, for error messages.
struct SourceLine {
  std::string_view Text;
  int Number;
};

struct ParseContext {
  const std::string& ResourceName;
  int Line;
  LevelSourceMap* SourceMap;

  LevelSourceMap::Position At(int column) const { return {Line, column}; }

  [[noreturn]] void Fail(int column, const std::string& reason) const {
    throw LevelFormatError(ResourceName, Line, column, reason);
  }
};

// Column (1-based) of a piece that is a view into the line.
int ColumnOf(std::string_view line, std::string_view piece) {
  if (piece.data() >= line.data() && piece.data() <= line.data() + line.size()) {
    return static_cast<int>(piece.data() - line.data()) + 1;
  }
  return 0;
}

// A decimal 32-bit signed integer with optional sign; whitespace around it is ignored.
std::int32_t ParseInt(const ParseContext& context, std::string_view line, std::string_view piece, int column) {
  std::string_view text = Trim(piece);
  if (column == 0) column = ColumnOf(line, text);
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  bool allDigits = !digits.empty();
  for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
  if (!allDigits) context.Fail(column, "'" + engine::PrintableText(text) + "' is not a whole number");
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    context.Fail(column, "'" + engine::PrintableText(text) + "' is outside the 32-bit integer range");
  }
  return static_cast<std::int32_t>(value);
}

// Removes every occurrence of the keyword and trims, as the format reads keyword values.
std::string StripKeyword(std::string_view line, std::string_view keyword) {
  std::string text(line);
  for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at)) {
    text.erase(at, keyword.size());
  }
  return std::string(Trim(text));
}

// One "/"-separated part of a keyword value, with its column in the line (0 when not found).
struct ValuePart {
  std::string Text;
  int Column = 0;
};

// The "/"-separated parts of a keyword value, empty parts dropped; at least `needed` of them.
std::vector<ValuePart> SplitParts(const ParseContext& context, std::string_view line, std::string_view keyword,
                                  const std::string& value, std::size_t needed, const char* meaning) {
  std::vector<ValuePart> parts;
  std::size_t start = 0;
  std::size_t cursor = keyword.size();
  while (start <= value.size()) {
    std::size_t end = value.find('/', start);
    if (end == std::string::npos) end = value.size();
    if (end > start) {
      ValuePart part{value.substr(start, end - start), 0};
      // Parts come in order, so each is looked for after the previous one.
      const std::string_view trimmed = Trim(part.Text);
      const std::size_t at = trimmed.empty() ? std::string_view::npos : line.find(trimmed, cursor);
      if (at != std::string_view::npos) {
        part.Column = static_cast<int>(at) + 1;
        cursor = at + trimmed.size();
      }
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  if (parts.size() < needed) {
    context.Fail(static_cast<int>(keyword.size()) + 2,
                 std::string(keyword) + " needs " + meaning + ", found " + std::to_string(parts.size()) + " value(s)");
  }
  return parts;
}

// The columns of the POWERUPS line by their kinds' names, "superaim/rainbowbubble/...".
std::string PowerupsMeaning() {
  std::vector<std::string_view> names(kBoosterKindCount);
  for (const BoosterKind& kind : kBoosterKinds) {
    if (kind.LevelColumn < names.size()) names[kind.LevelColumn] = kind.Name;
  }
  std::string meaning;
  for (std::string_view name : names) {
    if (!meaning.empty()) meaning += '/';
    meaning += name;
  }
  return meaning;
}

std::int32_t PartValue(const ParseContext& context, std::string_view line, std::string_view keyword,
                       const ValuePart& part, LevelSourceMap::Position* where = nullptr) {
  const int column = part.Column == 0 ? static_cast<int>(keyword.size()) + 2 : part.Column;
  if (where) *where = context.At(column);
  return ParseInt(context, line, part.Text, column);
}

// The one reading of a level text on every path: a leading UTF-8 byte-order mark is dropped,
// and a tab separates values like a blank (each becomes one blank, so columns stay as written).
std::string NormalizedText(const std::string& text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string normal = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark
                           ? text.substr(kByteOrderMark.size())
                           : text;
  std::replace(normal.begin(), normal.end(), '\t', ' ');
  return normal;
}

// Splits at line feeds, keeping line numbers. A carriage return ending a line is dropped with
// it, so a text saved with CR LF line ends reads like one saved with LF; empty lines are dropped.
std::vector<SourceLine> SplitLines(const std::string& text) {
  std::vector<SourceLine> lines;
  std::string_view rest(text);
  int number = 0;
  while (!rest.empty()) {
    ++number;
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back({line, number});
  }
  return lines;
}

// Handles one tile row; false when it is the terminating row (no value above 0).
bool ReadTileRow(const ParseContext& context, std::string_view line, LevelInfo& info) {
  LevelRow row;
  std::array<LevelSourceMap::Position, LevelRow::kMaxColumns> positions{};
  bool anyPositive = false;
  int position = 0;
  std::size_t start = 0;
  while (start < line.size() && position < LevelRow::kMaxColumns) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    std::string_view piece = line.substr(start, end - start);
    start = end + 1;
    // Runs of blanks separate like one.
    if (Trim(piece).empty()) continue;
    const std::int32_t value = ParseInt(context, line, piece, 0);
    positions[static_cast<std::size_t>(position)] = context.At(ColumnOf(line, Trim(piece)));
    row.Tiles[static_cast<std::size_t>(position++)] = value;
    if (TileCode(value).CarriesCollectable()) info.Goals.front()->Amount += 1;
    anyPositive = anyPositive || value > 0;
  }
  if (!anyPositive) {
    if (context.SourceMap) context.SourceMap->TerminatingRow = context.At(1);
    return false;
  }
  info.Tiles.push_back(row);
  if (context.SourceMap) context.SourceMap->Tiles.push_back(positions);
  return true;
}

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

}  // namespace

LevelInfo FileUtils::ProcessSrcDataFromString(const std::string& mapText, const std::string& resourceName) {
  LevelSourceMap unused;
  return ProcessSrcDataFromString(mapText, resourceName, unused);
}

LevelInfo FileUtils::ProcessSrcDataFromString(const std::string& mapText, const std::string& resourceName,
                                              LevelSourceMap& sourceMap) {
  sourceMap = LevelSourceMap{};
  LevelInfo info;
  std::int32_t acceptedRows = 0;
  const std::string text = NormalizedText(mapText);
  for (const SourceLine& source : SplitLines(text)) {
    const std::string_view line = source.Text;
    const ParseContext context{resourceName, source.Number, &sourceMap};
    sourceMap.LastLine = source.Number;
    if (StartsWith(line, "MODE ")) {
      sourceMap.Mode = context.At(6);
      info.Number = ParseInt(context, line, StripKeyword(line, "MODE"), 6);
    } else if (StartsWith(line, "SIZE ")) {
      auto parts = SplitParts(context, line, "SIZE", StripKeyword(line, "SIZE"), 2, "columns/rows");
      info.Columns = PartValue(context, line, "SIZE", parts[0], &sourceMap.SizeColumns);
      info.Rows = PartValue(context, line, "SIZE", parts[1], &sourceMap.SizeRows);
    } else if (StartsWith(line, "LIMIT ")) {
      auto parts = SplitParts(context, line, "LIMIT", StripKeyword(line, "LIMIT"), 2, "kind/bubbles");
      info.NumBubbles = PartValue(context, line, "LIMIT", parts[1], &sourceMap.LimitBubbles);
    } else if (StartsWith(line, "COLOR LIMIT ")) {
      // Read and ignored: the colour list comes from the tiles.
    } else if (StartsWith(line, "STARS ")) {
      auto parts = SplitParts(context, line, "STARS", StripKeyword(line, "STARS"), 3, "star1/star2/star3");
      info.Star1Score = PartValue(context, line, "STARS", parts[0], &sourceMap.Stars[0]);
      info.Star2Score = PartValue(context, line, "STARS", parts[1], &sourceMap.Stars[1]);
      info.Star3Score = PartValue(context, line, "STARS", parts[2], &sourceMap.Stars[2]);
    } else if (StartsWith(line, "POWERUPS ")) {
      auto parts = SplitParts(context, line, "POWERUPS", StripKeyword(line, "POWERUPS"), kRequiredPowerupsColumns,
                              PowerupsMeaning().c_str());
      // A column left out (one of a kind added after the text was written) keeps its kind offered.
      for (const BoosterKind& kind : kBoosterKinds) {
        if (kind.LevelColumn < parts.size())
          info.BoosterAvailable[static_cast<std::size_t>(kind.Type)] =
              PartValue(context, line, "POWERUPS", parts[kind.LevelColumn]) > 0;
      }
    } else if (ReadTileRow(context, line, info)) {
      ++acceptedRows;
    } else {
      info.Rows = acceptedRows;
      break;
    }
  }
  info.OnLoadLevel();
  return info;
}

void FileUtils::ValidateForBuild(const LevelInfo& info, const std::string& resourceName) {
  auto fail = [&](const std::string& reason) { throw LevelFormatError(resourceName, 0, 0, reason); };
  if (info.Columns < 2 || info.Columns > LevelRow::kMaxColumns) {
    fail("Columns is " + std::to_string(info.Columns) + "; a board has 2 to 10 columns");
  }
  // A board without rows never ends: nothing can be shot at and no goal can be reached.
  if (info.Rows < 1) fail("Rows is " + std::to_string(info.Rows) + "; a board has at least one row");
  if (static_cast<std::size_t>(info.Rows) > info.Tiles.size()) {
    fail("Rows is " + std::to_string(info.Rows) + " but the text has only " + std::to_string(info.Tiles.size()) +
         " tile rows");
  }
  for (std::int32_t r = 0; r < info.Rows; ++r) {
    const std::int32_t width = info.Columns - (r % 2);
    for (std::int32_t c = 0; c < width; ++c) {
      if (auto problem =
              TileCode(info.Tiles[static_cast<std::size_t>(r)].Tiles[static_cast<std::size_t>(c)]).BuildProblem()) {
        fail("row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + *problem);
      }
    }
  }
  // A tile outside the board builds nothing, but a coloured one still names a colour of the
  // level: one that names no colour, or a negative code, is a broken text all the same.
  for (std::size_t r = 0; r < info.Tiles.size(); ++r) {
    const std::int32_t row = static_cast<std::int32_t>(r);
    const std::int32_t width = row < info.Rows ? info.Columns - (row % 2) : 0;
    for (std::int32_t c = width; c < LevelRow::kMaxColumns; ++c) {
      const TileCode tile(info.Tiles[r].Tiles[static_cast<std::size_t>(c)]);
      const std::optional<BrushType> brush = tile.Brush();
      const bool namesColour = brush == BrushType::Bubble || brush == BrushType::ZeriZediBubble;
      if (tile.Code < 0)
        fail("row " + std::to_string(row) + ", column " + std::to_string(c) + ": " + *tile.BuildProblem());
      if (namesColour && !tile.Color()) {
        fail("the colour list holds " + std::to_string(tile.Sub()) +
             ", which is not a colour (a tile outside the board names it)");
      }
    }
  }
}

LevelInfo FileUtils::ReadLevelText(const std::string& mapText, const std::string& resourceName) {
  LevelInfo info = ProcessSrcDataFromString(mapText, resourceName);
  ValidateForBuild(info, resourceName);
  return info;
}

std::optional<LevelInfo> FileUtils::LoadLevel(int levelNum) {
  const std::string path = "Levels/" + std::to_string(levelNum);
  std::optional<std::string> text = ReadTextResource(path);
  if (!text) return std::nullopt;
  return ReadLevelText(*text, path);
}

bool FileUtils::FileExists(const std::string& path) { return engine::Resources::Exists(path); }

std::optional<std::string> FileUtils::ReadTextResource(const std::string& path) {
  return engine::Resources::LoadText(path);
}

}  // namespace KorrinMirthbay
