// Counts the allocations of the whole program, on both heaps, and makes a chosen one fail.
#pragma once

#include "standin/standin.h"

namespace testing_support {

// The blocks now in use. The standard heap is left out wherever `operator new` is not ours: on
// Windows, where each module has its own, and under the sanitizers.
long live_blocks();

// Sees every allocation for as long as it lives. Not for use with threads.
class Heap_Watch : public standin::Observer {
public:
    Heap_Watch();
    ~Heap_Watch() override;

    bool allow_allocation(std::size_t size) noexcept override;

    int allocations = 0;
};

} // namespace testing_support
