// The bytes the program holds on the heap right now, from the sanitizer's
// allocator in the checked build and from the C library's otherwise, so a
// test can see memory that a call fails to give back.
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
#include <sanitizer/allocator_interface.h>
#endif

inline size_t HeapBytesInUse() {
#ifdef WENDLEFOSS_HEAP_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}
