#include "support/common/Allocations.h"

namespace {
thread_local std::size_t s_count = 0;
}

// The linker sends our own calls of `new` and `new[]` here. Unlike replacing them, this leaves the sanitizers'
// allocators in place and the graphics driver uncounted.
extern "C" {

void* __real__Znwm(std::size_t size);
void* __real__Znam(std::size_t size);

void* __wrap__Znwm(std::size_t size) {
    ++s_count;
    return __real__Znwm(size);
}

void* __wrap__Znam(std::size_t size) {
    ++s_count;
    return __real__Znam(size);
}

} // extern "C"

std::size_t Test::AllocationCount() {
    return s_count;
}
