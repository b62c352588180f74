#pragma once
// Running the built game as a separate process from a test, through the shell.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "TestPaths.h"

namespace KorrinMirthbay::shelltest {

struct ShellRun {
  int ExitCode = -1;  // -1 when the process did not exit (a signal, an abort) or did not start
  std::string Output;
};

// The argument in single quotes, safe to paste into a shell command whatever it holds.
inline std::string ShellQuote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs command through the shell and collects its standard output and exit code.
inline ShellRun RunShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) run.Output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The game binary under test with arguments; its errors join the output when withStderr is set.
inline ShellRun RunMirthbay(const std::string& arguments, bool withStderr = true) {
  return RunShell(ShellQuote(testpaths::GameBinary()) + " " + arguments + (withStderr ? " 2>&1" : " 2>/dev/null"));
}

}  // namespace KorrinMirthbay::shelltest
