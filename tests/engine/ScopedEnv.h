#pragma once
// Sets (or, with nullptr, removes) an environment variable for the life of a test scope and
// puts the old value back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnv {
public:
  ScopedEnv(const char* envName, const char* value) : name(envName) {
    if (const char* old = std::getenv(envName)) previous = old;
    if (value)
      setenv(envName, value, 1);
    else
      unsetenv(envName);
  }
  ~ScopedEnv() {
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* name;
  std::optional<std::string> previous;
};
