#pragma once

#include <cstddef>

namespace Test {

/// How often our code has called `new` on this thread. What libraries allocate inside themselves does not count.
std::size_t AllocationCount();

template <class Work>
std::size_t AllocationsOf(Work&& work) {
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

} // namespace Test
