#pragma once
// Counts the global allocations of a test or benchmark program, so it can check that warm
// frames leave the heap alone. The count only moves in a program that also replaces the
// allocation functions: exactly one .cpp of it includes CountingAllocatorDefinitions.h.
#include <atomic>
#include <cstdint>

namespace alloc_count {

namespace detail {
inline std::atomic<int64_t> g_allocations{0};
}  // namespace detail

/// Calls of any global operator new since the program started; take differences around the
/// code under test.
inline int64_t Allocations() { return detail::g_allocations.load(std::memory_order_relaxed); }

}  // namespace alloc_count
