#include "engine/platform/ProcessMemory.h"

#include <cstdlib>  // names the C library, so that __GLIBC__ is known below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ProcessMemory::ReturnLargeBlocks() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc otherwise raises it to the largest block freed so far, after which
  // blocks of screen size stay in the heap for good once freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace engine
