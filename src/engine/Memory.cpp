#include "engine/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

std::size_t heapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;  // small blocks in the arenas and the large ones mapped apart
#else
    return 0;
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace eng
