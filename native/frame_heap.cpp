#include "native/frame_heap.h"

#include <malloc.h>

namespace {

// Blocks below this come from the heap. Fixing it also stops the C library
// from moving the threshold (and with it the trim threshold) on its own.
// Pictures larger than this (a full-screen sheet) still get mappings of
// their own, which go back to the kernel when the picture is freed.
constexpr int kMmapThreshold = 4 * 1024 * 1024;
// Free memory at the top of the heap up to this is kept, not returned: room
// for a busy frame's scene (about 17 MB) and for the larger one built while
// the window changes size.
constexpr int kTrimThreshold = 64 * 1024 * 1024;

}  // namespace

void KeepFrameHeap() {
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

void ReturnFreeHeap() { malloc_trim(0); }
