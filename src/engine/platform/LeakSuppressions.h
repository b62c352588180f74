#pragma once
// What the leak checker of a sanitizer build may ignore: allocations that a system library keeps
// until the process ends and that no call of the game can free. SDL itself is not among them, so
// a surface or texture the game forgets is reported although SDL allocated it (run with
// ASAN_OPTIONS=fast_unwind_on_malloc=0 to see the game's frame under SDL's). Read by the test
// programs and by a sanitizer build of the game.
namespace engine {

inline constexpr const char* kLeakSuppressions =
    // libdbus keeps a read buffer of the session bus for good: SDL's video start on X11 opens
    // the bus, and only dbus_shutdown() would free it, which SDL 2.26 leaves undone. Matched by
    // library, not function: the quick unwinder stops inside libdbus, whose frames have no
    // names, and the game never calls libdbus itself.
    "leak:libdbus-1.so\n";

}  // namespace engine
