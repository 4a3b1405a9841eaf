#include "engine/Memory.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

MemoryUse memoryUse() {
    MemoryUse m;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0.0;
    // Lines read "VmRSS:   61156 kB"; a bounded read of a short file.
    for (int lines = 0; lines < 128 && status >> key; ++lines) {
        if (key == "VmRSS:" && status >> kb) m.residentMb = kb / 1024.0;
        else if (key == "RssAnon:" && status >> kb) m.anonymousMb = kb / 1024.0;
        status.ignore(4096, '\n');
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 h = ::mallinfo2();
    m.heapMb = static_cast<double>(h.uordblks + h.hblkhd) / (1024.0 * 1024.0);  // arena blocks and those mapped apart
#endif
    return m;
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace eng
