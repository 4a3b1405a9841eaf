// What the heap holds, and giving its free pages back to the system. A rebuilt scene frees
// nearly all it held at once; without the hand-back the allocator keeps those pages, and a run
// that rebuilds every game day reads as growing when only its free space moved about.
#pragma once

#include <cstddef>

namespace eng {

// Bytes the program has allocated and not freed (0 where the C library cannot say).
std::size_t heapInUse();
// Hands free heap pages back to the system (nothing where the C library cannot).
void returnFreeMemory();

}  // namespace eng
