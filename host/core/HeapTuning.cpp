#include "host/core/HeapTuning.h"

#include <cstdlib> // names the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

void mergeFreedBlocksAtOnce() noexcept
{
#if defined(__GLIBC__)
    // No "fast" bins: their blocks stay unmerged until a large free or allocation merges all of them. A
    // refusal (a sanitizer's own allocator) only leaves the default, so it is not an error.
    (void)::mallopt(M_MXFAST, 0);
#endif
}

} // namespace host
