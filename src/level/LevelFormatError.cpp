/*
 * Composes the message of a level format error and keeps its parts for callers that report them
 * separately.
 */
#include "level/LevelFormatError.h"

namespace KorrinMirthbay {

namespace {
std::string Describe(const std::string& resourceName, int line, int column, const std::string& reason) {
  // Built by appending: GCC 12 warns falsely about "literal" + std::string at -O3.
  std::string text = resourceName;
  // The column appears only after a line: "12.txt", 4, 7 starts "12.txt:4:7: ", while "12.txt", 0,
  // 7 starts just "12.txt: ".
  if (line > 0) text.append(":").append(std::to_string(line));
  if (line > 0 && column > 0) text.append(":").append(std::to_string(column));
  return text.append(": ").append(reason);
}
}  // namespace

// The base class is initialised first, so Describe reads the strings before they are moved into
// the members.
LevelFormatError::LevelFormatError(std::string resourceName_, int line_, int column_, std::string reason_)
    : std::runtime_error(Describe(resourceName_, line_, column_, reason_)),
      resourceName(std::move(resourceName_)),
      line(line_),
      column(column_),
      reason(std::move(reason_)) {}

}  // namespace KorrinMirthbay
