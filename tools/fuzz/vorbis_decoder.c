/* The Ogg Vorbis decoder compiled into the fuzz target itself, so that the
   fuzzer sees its coverage and the address sanitizer checks its memory. The
   game links the same decoder from the system library instead. */
#include <stb_vorbis.h>
