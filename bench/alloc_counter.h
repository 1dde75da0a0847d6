#pragma once
// Counts the memory the program allocates through operator new, so a benchmark can report
// how much a reading keeps and how much it needed at its peak. Linking alloc_counter.cpp
// replaces the global operator new and delete of the program. Single-threaded.

#include <cstddef>

namespace spindrel::bench {

// Bytes allocated and not yet freed.
std::size_t LiveBytes();
// The largest LiveBytes() since the last ResetPeakBytes().
std::size_t PeakBytes();
void ResetPeakBytes();

} // namespace spindrel::bench
