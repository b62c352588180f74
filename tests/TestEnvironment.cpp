// Linked into every test executable: headless, deterministic media and the sanitizer settings,
// whether the tests run under ctest or by hand.
#include <cstdlib>

#include "TestPaths.h"
#include "engine/platform/LeakSuppressions.h"

extern "C" {
const char* __lsan_default_suppressions() { return engine::kLeakSuppressions; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }
}

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("MIRTHBAY_DATA_DIR", KorrinMirthbay::testpaths::DataDirectory().c_str(), 0);
  }
};
const TestEnvironment environment;
}  // namespace
