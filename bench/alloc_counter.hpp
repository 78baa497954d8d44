#pragma once

#include <cstdint>

namespace bench {
/// Heap allocations made by this program so far (global operator new is counted).
std::uint64_t Allocations();

/// While on, and when CUBETRAIN_ALLOC_TRACE names a file, every counted allocation writes
/// its size and call stack there (resolve the addresses with addr2line). Call it around the
/// measured span only: it is slow.
void TraceAllocations(bool on);
/// Writes "#" and `frame` as a line of its own to the trace (when one is being written), so
/// that a reader can tell which frame each allocation came from.
void TraceMark(std::uint64_t frame);
}  // namespace bench
