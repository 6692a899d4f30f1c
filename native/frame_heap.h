// Keeps the memory of one frame in the process from one frame to the next.
//
// Mesa's software OpenGL builds every frame's scene in heap blocks of a few
// hundred kilobytes and frees them all when the frame is drawn. With the C
// library's default policy the freed top of the heap went back to the kernel
// at the end of each frame and was faulted in again, page by page, during the
// next one: dozens of brk calls and thousands of page faults per frame on the
// main thread. KeepFrameHeap makes the heap keep that much free memory and
// serve such blocks from the heap, not from mappings of their own.
#pragma once

// Idempotent; the render device calls it when it is made.
void KeepFrameHeap();

// Gives the kernel back the free heap pages that loading a picture left
// behind (its file, the decoder's buffers), which the frame heap's policy
// would otherwise keep for good. A later frame that needs them faults them
// in once and keeps them.
void ReturnFreeHeap();
