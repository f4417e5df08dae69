#pragma once
// Counts every global operator new in this test binary (see CountingAllocator.cpp).
#include <cstdint>

namespace alloc_count {
uint64_t Allocations();
}
