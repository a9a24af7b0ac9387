#include "engine/host/heap.h"

#include <cstdlib>  // defines __GLIBC__ on GNU systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // Setting the threshold fixes it (libc stops adjusting it); 128 KiB is its default.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace eng
