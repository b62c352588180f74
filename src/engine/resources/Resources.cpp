/*
 * Turns resource names into text files under the data directory and reads them, at once or through
 * a queue. Names go through IsSafeResourcePath before a file is touched, and a load that fails is
 * logged and gives nullopt. LoadTextAsync queues its request when the current engine has a
 * ResourceSystem, and CompletePending later reads the queue in the order asked. The directory and
 * the queue are statics shared by the process and used without a lock.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/resources/ResourceSystem.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxPathLength = 1024;

std::string& DataDirectoryValue() {
  static std::string directory;
  return directory;
}

std::string EnvironmentDataDirectory() {
  if (const char* fromEnv = std::getenv("MIRTHBAY_DATA_DIR"); fromEnv && *fromEnv) return fromEnv;
  return "data";
}

std::vector<std::shared_ptr<TextRequest>>& Pending() {
  static std::vector<std::shared_ptr<TextRequest>> pending;
  return pending;
}

// An empty component comes from a doubled or trailing slash, so "a//b" and "a/" are refused along
// with "a/../b".
bool IsSafeComponent(const std::string& component) {
  return !component.empty() && component != "." && component != "..";
}

// Resource names can come from content or scripts; keep control characters out of the log.
std::string Printable(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (char c : text.substr(0, 200)) {
    // Where char is signed, bytes of 0x80 and up would be negative and pass for control characters
    // without this cast. A newline comes out as the four characters \x0a.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void StripByteOrderMark(std::string& text) {
  // The mark would otherwise count as the first characters of the text.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

// Reads a file the caller has already resolved; every failure is logged with the path.
std::optional<std::string> ReadFile(const std::string& resourcePath, const std::string& file) {
  // The error_code form does not throw, so a path that cannot be looked up ends as a log line and
  // nullopt.
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (!fs::exists(status)) {
    Log::Error("Resource \"" + resourcePath + "\" is missing (" + file + ")");
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    Log::Error("Resource \"" + resourcePath + "\" is not a file (" + file + ")");
    return std::nullopt;
  }
  auto size = fs::file_size(file, ec);
  if (!ec && size > Resources::kMaxTextBytes) {
    Log::Error("Resource \"" + resourcePath + "\" is too large (" + std::to_string(size) + " bytes)");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open()) {
    Log::Error("Resource \"" + resourcePath + "\" could not be read (" + file + ")");
    return std::nullopt;
  }
  StripByteOrderMark(text);
  return text;
}

}  // namespace

void TextRequest::OnCompleted(std::function<void(const TextRequest&)> callback) {
  if (!callback) return;
  // A listener added late runs inside this call, and what it throws reaches the caller, unlike in
  // Complete.
  if (done) {
    callback(*this);
    return;
  }
  callbacks.push_back(std::move(callback));
}

void TextRequest::Complete(std::optional<std::string> result) {
  text = std::move(result);
  // Set before the listeners run, because they read the result from the request and may call
  // OnCompleted again.
  done = true;
  // Moved out so that a listener adding another does not alter the list being walked; with done
  // set, the added one runs at once.
  auto toCall = std::move(callbacks);
  callbacks.clear();
  for (auto& callback : toCall) {
    // A faulty listener must not stop the other loads of the frame.
    try {
      callback(*this);
    } catch (const std::exception& ex) {
      Log::Error("A listener of resource \"" + Printable(path) + "\" failed: " + ex.what());
    }
  }
}

void Resources::SetDataDirectory(std::string directory) { DataDirectoryValue() = std::move(directory); }

Resources::DataDirectoryScope::DataDirectoryScope(std::string directory) : previous(DataDirectoryValue()) {
  DataDirectoryValue() = std::move(directory);
}

Resources::DataDirectoryScope::~DataDirectoryScope() { DataDirectoryValue() = std::move(previous); }

const std::string& Resources::DataDirectory() {
  std::string& directory = DataDirectoryValue();
  // The environment is read on first use and the answer kept. Setting an empty directory makes the
  // next call read it again. The returned reference is to the shared value, so later changes show
  // through it.
  if (directory.empty()) directory = EnvironmentDataDirectory();
  return directory;
}

bool Resources::IsSafeResourcePath(const std::string& resourcePath) {
  if (resourcePath.empty() || resourcePath.size() > kMaxPathLength || resourcePath.front() == '/') return false;
  for (char c : resourcePath) {
    auto byte = static_cast<unsigned char>(c);
    // The loop below splits on '/' alone, while some platforms also take a backslash as a
    // separator.
    if (byte < 0x20 || byte == 0x7f || c == '\\') return false;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t slash = resourcePath.find('/', start);
    std::string component = resourcePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!IsSafeComponent(component)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> Resources::FileFor(const std::string& resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
  // The ending is appended to the name, not swapped in, so a dot in it survives: "a.b" becomes
  // "a.b.txt".
  return (fs::path(DataDirectory()) / (resourcePath + ".txt")).string();
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
  auto file = FileFor(resourcePath);
  if (!file) {
    Log::Error("Resource path \"" + Printable(resourcePath) +
               "\" is refused: it must be a relative name inside the data folder");
    return std::nullopt;
  }
  return ReadFile(resourcePath, *file);
}

bool Resources::Exists(const std::string& resourcePath) {
  // A refused name gives false here without the log line LoadText would write.
  auto file = FileFor(resourcePath);
  std::error_code ec;
  return file && fs::is_regular_file(*file, ec);
}

std::shared_ptr<TextRequest> Resources::LoadTextAsync(const std::string& resourcePath) {
  auto request = std::make_shared<TextRequest>(resourcePath);
  // Without a ResourceSystem no frame would drain the queue, so the request is completed before it
  // is returned.
  bool deferred = Engine::HasCurrent() && Engine::Current().GetSystem<ResourceSystem>() != nullptr;
  if (deferred) {
    Pending().push_back(request);
  } else {
    request->Complete(LoadText(resourcePath));
  }
  return request;
}

void Resources::CompletePending() {
  // Takes the whole queue first: a listener that asks for another load adds to the emptied queue,
  // which waits for the next call instead of growing the list under this loop.
  auto batch = std::move(Pending());
  Pending().clear();
  for (auto& request : batch) request->Complete(LoadText(request->Path()));
}

std::size_t Resources::PendingCount() { return Pending().size(); }

// A caller still holding a dropped request keeps it unfinished, and its listeners are not called.
void Resources::DropPending() { Pending().clear(); }

}  // namespace engine
