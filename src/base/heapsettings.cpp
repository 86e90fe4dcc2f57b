#include "base/heapsettings.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heapsettings {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Up to 256 MB free at the top of the heap stays with the process, and
    // every block, however large, comes from the heap rather than from a
    // mapping of its own, which would go back to the system when freed:
    // the lines of three years (about 100 MB) were otherwise taken from the
    // system afresh, a page fault a page, at every report. (Where the heap
    // cannot grow the C library still maps a block of its own.)
    // The PDF writer's page buffers stay in the heap for the next page too.
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_MMAP_MAX, 0);
    });
#endif
}

void giveBackFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace heapsettings
