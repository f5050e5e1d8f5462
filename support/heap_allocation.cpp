// The allocation functions of a library without runtime start-up (the dispatchers, the
// testbed's libraries that a HotSync loads): straight to the C heap, never throwing. They
// replace the C++ runtime's, whose nothrow forms catch an exception internally and so
// would bring the runtime's unwinder, which nothing in such a library initialises.
#include <stdlib.h>

#include <new>

void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { free(block); }
