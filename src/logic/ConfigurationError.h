#pragma once
// A configuration that cannot be used: names the source and the field that is wrong.
#include <stdexcept>
#include <string>

namespace KorrinMirthbay {

class ConfigurationError : public std::runtime_error {
public:
  ConfigurationError(const std::string& source, std::string fieldPath, const std::string& reason)
      : std::runtime_error(source + (fieldPath.empty() ? "" : ": " + fieldPath) + ": " + reason),
        field(std::move(fieldPath)) {}

  // The field path ("IapItems[2].NumCoins"), empty when the whole file is at fault.
  const std::string& Field() const { return field; }

private:
  std::string field;
};

}  // namespace KorrinMirthbay
