#pragma once
// How the process holds on to memory it has freed.

namespace engine {

class ProcessMemory {
public:
  ProcessMemory() = delete;

  // Large blocks (the art's working room, a loaded file) go back to the system when freed,
  // instead of the allocator keeping them for later small allocations. For a long-running
  // window, whose size the player sees; batch runs keep the allocator's faster default.
  static void ReturnLargeBlocks();
};

}  // namespace engine
