#pragma once
// Reads a whole text file the user named, refusing what could never be a text of ours: a
// folder, a device or pipe that never ends (/dev/zero), or a file past the size cap. Every
// command that reads a file the user gives goes through here, so no input grows memory for ever.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class BoundedFile {
public:
  BoundedFile() = delete;

  // The same cap as the resource loader's.
  static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;

  // The file's bytes, or none with problem set to a short reason a player can read
  // ("is a folder", "is not a regular file", "is larger than 16 MB", "cannot be read").
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& problem);
};

}  // namespace engine
