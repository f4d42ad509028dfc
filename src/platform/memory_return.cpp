#include "platform/memory_return.h"

#include <malloc.h>

namespace {

// Blocks this large come straight from the system and go back to it when freed (vectors of a
// million topics); smaller ones are taken from the heaps.
constexpr int LargeBlockBytes = 4 * 1024 * 1024;
// Free memory at the end of a heap beyond this goes back at once.
constexpr int KeptFreeBytes = 1024 * 1024;

} // namespace

void ReturnFreedMemoryPromptly()
{
    ::mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    ::mallopt(M_TRIM_THRESHOLD, KeptFreeBytes);
}
