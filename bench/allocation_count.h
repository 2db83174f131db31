#pragma once
// Every allocation of a benchmark program that links allocation_count.cpp,
// which replaces the global operator new and delete with counting ones.

#include <cstdint>

namespace bench {

// Allocations since the program started.
std::uint64_t AllocationCount();

}  // namespace bench
