// What the process holds, and giving the heap's free pages back to the system. A rebuilt scene
// frees nearly all it held at once; without the hand-back the allocator keeps those pages, and
// a run that rebuilds every game day reads as growing when only its free space moved about.
#pragma once

namespace eng {

struct MemoryUse {
    double residentMb = 0.0;   // all the pages in memory, the program's own code and files included
    double anonymousMb = 0.0;  // those the process made itself: heap, stacks, buffers
    double heapMb = 0.0;       // allocated and not freed
};
// Zeros for what this system cannot say.
MemoryUse memoryUse();
// Hands free heap pages back to the system (nothing where the C library cannot).
void returnFreeMemory();

}  // namespace eng
