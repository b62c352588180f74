/*
 * Passes each log message to the terminal and to the registered sinks, in the order they were
 * added. Info, Warning and Error all end in Log::Write, which holds one mutex while the sinks run,
 * so lines from different threads do not mix. The same mutex guards the sink list and the terminal
 * settings. A sink must therefore not log, add or remove sinks from its own Write, because the
 * mutex is not recursive.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  TerminalSink terminal;
  bool terminalEnabled = true;
  LogLevel minimumTerminal = LogLevel::Information;
  // Not owned: a sink has to be removed before it is destroyed. CaptureSink does so itself, while
  // a FileSink is added and removed by its user.
  std::vector<LogSink*> sinks;
};

LogState& State() {
  // Created on first use, so logging also works while other static objects are being constructed.
  static LogState state;
  return state;
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void TerminalSink::Write(LogLevel level, std::string_view message) {
  // The length is passed along because a string_view need not end in a NUL.
  std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

FileSink::FileSink(const std::string& path) : file(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
  if (file) std::fclose(file);
}

void FileSink::Write(LogLevel level, std::string_view message) {
  // A file that could not be opened leaves a null handle, and messages to it are dropped.
  if (!file) return;
  std::fprintf(file, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
  // Flushed per message so that the last lines are in the file even if the program crashes.
  std::fflush(file);
}

CaptureSink::CaptureSink() { Log::AddSink(this); }
CaptureSink::~CaptureSink() { Log::RemoveSink(this); }

void CaptureSink::Write(LogLevel level, std::string_view message) { entries.push_back({level, std::string(message)}); }

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.Level == level && e.Message.find(text) != std::string::npos; });
}

int CaptureSink::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.Level == level; }));
}

void Log::Info(std::string_view message) { Write(LogLevel::Information, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The minimum level concerns the terminal alone: set to Warning, an information message is not
  // printed but still reaches the other sinks. The comparison relies on LogLevel being declared in
  // rising severity.
  if (s.terminalEnabled && level >= s.minimumTerminal) s.terminal.Write(level, message);
  for (LogSink* sink : s.sinks) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Removes every occurrence, so a sink added twice is gone after one call.
  s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetTerminalEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.terminalEnabled = enabled;
}

void Log::SetMinimumTerminalLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minimumTerminal = level;
}

}  // namespace engine
