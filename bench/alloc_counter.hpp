#pragma once

#include <cstdint>

namespace bench {
/// Heap allocations made by this program so far (global operator new is counted).
std::uint64_t Allocations();
}  // namespace bench
