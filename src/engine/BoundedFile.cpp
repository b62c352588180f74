#include "engine/BoundedFile.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> BoundedFile::Read(const fs::path& path, std::string& problem) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    problem = "does not exist";
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    problem = "is a folder, not a file";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    problem = "is not a regular file (a device, a pipe or a socket)";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  // Read in pieces up to one byte past the cap, so a file that grows while it is read is caught.
  std::string text;
  char piece[64 * 1024];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
      problem = "is larger than 16 MB";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
