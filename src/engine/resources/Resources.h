#pragma once
// Text resources shipped with the game, by resource path: "Levels/12" is
// <data directory>/Levels/12.txt. The data directory comes from MIRTHBAY_DATA_DIR, else
// ./data, unless the application sets it at start. Paths are names inside that folder:
// absolute paths and ".." are refused, so a name from a level or a script cannot reach
// any other file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An asynchronous load; done on a later frame than the one that asked for it.
class TextRequest {
public:
  explicit TextRequest(std::string resourcePath) : path(std::move(resourcePath)) {}

  const std::string& Path() const { return path; }
  bool IsDone() const { return done; }
  // The text once done; empty when the resource is missing or was refused.
  const std::optional<std::string>& Text() const { return text; }
  // Called once when the load finishes (at once if it already has).
  void OnCompleted(std::function<void(const TextRequest&)> callback);

private:
  friend class Resources;
  void Complete(std::optional<std::string> result);

  std::string path;
  bool done = false;
  std::optional<std::string> text;
  std::vector<std::function<void(const TextRequest&)>> callbacks;
};

class Resources {
public:
  // Larger files are refused rather than read into memory.
  static constexpr std::size_t kMaxTextBytes = std::size_t{16} * 1024 * 1024;

  // Points resource paths at a folder for as long as it lives, then back at the previous one.
  class [[nodiscard]] DataDirectoryScope {
  public:
    explicit DataDirectoryScope(std::string directory);
    ~DataDirectoryScope();
    DataDirectoryScope(const DataDirectoryScope&) = delete;
    DataDirectoryScope& operator=(const DataDirectoryScope&) = delete;

  private:
    std::string previous;
  };

  // For the application's start, which owns the process; scopes use DataDirectoryScope.
  static void SetDataDirectory(std::string directory);
  static const std::string& DataDirectory();

  // The text of the resource, without a leading UTF-8 byte-order mark; nullopt (with an
  // error in the log) when it is missing, unreadable or its path is refused.
  static std::optional<std::string> LoadText(const std::string& resourcePath);
  // Whether the resource exists, without logging: for probing, e.g. "is there a next level".
  static bool Exists(const std::string& resourcePath);
  // Queues a load that the ResourceSystem finishes at the start of the next frame. Without
  // a running engine that has one, the load finishes at once.
  static std::shared_ptr<TextRequest> LoadTextAsync(const std::string& resourcePath);

  // The file behind a resource path, or nullopt when the path is not a plain name inside
  // the data directory.
  static std::optional<std::string> FileFor(const std::string& resourcePath);
  static bool IsSafeResourcePath(const std::string& resourcePath);

  // Finishes every load queued before this call; loads queued by the callbacks wait.
  static void CompletePending();
  static std::size_t PendingCount();
  static void DropPending();
};

}  // namespace engine
