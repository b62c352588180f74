#pragma once
// The engine's log: three levels, any number of sinks. The terminal sink is installed
// by default; tests add a CaptureSink to assert on what was logged.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

const char* ToString(LogLevel level);

class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes to stderr; the level is the line's prefix.
class TerminalSink : public LogSink {
public:
  void Write(LogLevel level, std::string_view message) override;
};

// Appends to a file, one line per message.
class FileSink : public LogSink {
public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  void Write(LogLevel level, std::string_view message) override;

private:
  std::FILE* file = nullptr;
};

struct LogEntry {
  LogLevel Level;
  std::string Message;
};

// Keeps every message; registers itself on construction and removes itself on destruction.
class CaptureSink : public LogSink {
public:
  CaptureSink();
  ~CaptureSink() override;
  CaptureSink(const CaptureSink&) = delete;
  CaptureSink& operator=(const CaptureSink&) = delete;
  void Write(LogLevel level, std::string_view message) override;
  const std::vector<LogEntry>& Entries() const { return entries; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { entries.clear(); }

private:
  std::vector<LogEntry> entries;
};

class Log {
public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The terminal sink can be silenced, for example by tools that print JSON on stdout.
  static void SetTerminalEnabled(bool enabled);
  static void SetMinimumTerminalLevel(LogLevel level);
};

}  // namespace engine
