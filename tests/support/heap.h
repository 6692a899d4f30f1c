// The bytes the program holds on the heap right now, from the sanitizer's
// allocator in the checked build and from the C library's otherwise, so a
// test can see memory that a call fails to give back. The C library counts
// the few freed blocks it caches for reuse as held, so a test repeats the
// call many times and allows a margin of a few kilobytes (kHeapNoise).
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define WENDLEFOSS_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WENDLEFOSS_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef WENDLEFOSS_HEAP_FROM_SANITIZER
// The sanitizer runtime's own count (GCC ships no header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

constexpr long kHeapNoise = 4096;

inline size_t HeapBytesInUse() {
#ifdef WENDLEFOSS_HEAP_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}
