#pragma once
// Replaces the program's global operator new with one that counts every allocation, so a
// test or benchmark can check what a piece of code allocates. Include it in exactly one file of
// a program of its own: the replacement holds for the whole program.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace fg::testing {
inline std::atomic<uint64_t> g_allocations{0};
}  // namespace fg::testing

// Out of line, so that the compiler never sees a free() of what its own new returned.
[[gnu::noinline]] void* operator new(std::size_t size) {
  fg::testing::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
