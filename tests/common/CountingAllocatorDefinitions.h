/*
 * Replaces the program's global operator new and delete so that every call of new adds one to the
 * shared counter. All forms of new end in Allocate, the nothrow ones by way of AllocateOrNull, and
 * all forms of delete end in Release. Memory comes from the C allocator, so direct calls of malloc
 * are not counted.
 */
#pragma once
// The counting replacements of the global allocation functions. A replacement may not be
// inline, so include this from exactly one .cpp per program (a second one fails to link).
#include <cstddef>
#include <cstdlib>
#include <new>

#include "tests/common/CountingAllocator.h"

namespace alloc_count::detail {
// Out of line, so the compiler does not pair an inlined operator new with a free().
[[gnu::noinline]] inline void* Allocate(std::size_t size, std::size_t align) {
  // Counting comes first, so a failed allocation counts too. Relaxed order is enough because the
  // counter guards no other data.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must return a non-null pointer even for size 0, whereas malloc(0) may return null
  // and would look like a failure here.
  if (size == 0) size = 1;
  // aligned_alloc takes a size that is a multiple of the alignment, so 100 bytes at alignment 64
  // become (100 + 63) / 64 * 64 = 128. Callers without an alignment pass 0 and take the malloc
  // branch.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
// free() accepts blocks from both malloc and aligned_alloc, so every delete form can ignore size
// and alignment.
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
[[gnu::noinline]] inline void* AllocateOrNull(std::size_t size) noexcept {
  try {
    // An exception leaving this noexcept function would end the program, so failure turns into
    // null.
    return Allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
}  // namespace alloc_count::detail

void* operator new(std::size_t size) { return alloc_count::detail::Allocate(size, 0); }
void* operator new[](std::size_t size) { return alloc_count::detail::Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return alloc_count::detail::Allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return alloc_count::detail::Allocate(size, std::size_t(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return alloc_count::detail::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return alloc_count::detail::AllocateOrNull(size);
}
void operator delete(void* p) noexcept { alloc_count::detail::Release(p); }
void operator delete[](void* p) noexcept { alloc_count::detail::Release(p); }
void operator delete(void* p, std::size_t) noexcept { alloc_count::detail::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { alloc_count::detail::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { alloc_count::detail::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { alloc_count::detail::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { alloc_count::detail::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { alloc_count::detail::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { alloc_count::detail::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { alloc_count::detail::Release(p); }
