// Linked into every test executable: headless, deterministic media and the sanitizer settings,
// whether the tests run under ctest or by hand.
#include <cstdlib>

extern "C" {
// Leaks inside system libraries that the game cannot free (drivers, font configuration).
const char* __lsan_default_suppressions() {
  return "leak:libSDL2\nleak:libfontconfig\nleak:libdbus\nleak:libX11\nleak:libGLX\nleak:libGL\n"
         "leak:libEGL\nleak:libLLVM\nleak:swrast_dri\nleak:libasound\nleak:libpulse\nleak:libfreetype\n";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }
}

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("MIRTHBAY_DATA_DIR", MIRTHBAY_TEST_DATA_DIR, 0);
  }
};
const TestEnvironment environment;
}  // namespace
