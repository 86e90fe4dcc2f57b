#include "base/heapsettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heapsettings {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Up to 256 MB free at the top of the heap stays with the process, and
    // blocks up to 32 MB (the largest the C library allows for this) come
    // from the heap rather than from a mapping of their own, which would
    // go back to the system when freed.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

void giveBackFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace heapsettings
