#pragma once
// A level text that cannot be read or cannot be built: names the resource, the line (1-based,
// 0 when the fault is not on one line), the column (1-based, 0 when unknown) and what was wrong.
#include <stdexcept>
#include <string>

namespace KorrinMirthbay {

class LevelFormatError : public std::runtime_error {
public:
  LevelFormatError(std::string resourceName, int line, int column, std::string reason);

  const std::string& ResourceName() const { return resourceName; }
  int Line() const { return line; }
  int Column() const { return column; }
  const std::string& Reason() const { return reason; }

private:
  std::string resourceName;
  int line;
  int column;
  std::string reason;
};

}  // namespace KorrinMirthbay
