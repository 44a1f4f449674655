/*
 * Asks glibc to return free heap memory to the system; built against another C library, it does
 * nothing.
 */
#include "platform/HeapRelease.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace zorv {

void HeapRelease::giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace zorv
