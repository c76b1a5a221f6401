// Replaces the global operator new, so that the standard heap is watched like the host's.
#include "tests/robustness/heap_watch.h"

#include <atomic>
#include <cstdlib>

namespace testing_support {
namespace {

// Blocks from operator new are counted whether or not a watch is set. A set watch is asked before
// malloc runs, and its refusal becomes std::bad_alloc. live_blocks() adds this count to the
// host's.
constinit std::atomic<long> standard_blocks{0};
// Constant initialisation matters here: constructors of globals may allocate before main.
constinit Heap_Watch* watch = nullptr;

} // namespace

long live_blocks() {
    return standin::live_allocations() + standard_blocks;
}

Heap_Watch::Heap_Watch() {
    // One pointer, not a stack: a second watch displaces the first, and when either ends none is
    // set.
    watch = this;
}

Heap_Watch::~Heap_Watch() {
    watch = nullptr;
}

bool Heap_Watch::allow_allocation(std::size_t /*size*/) noexcept {
    ++allocations;
    return true;
}

} // namespace testing_support

#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KEEP_OPERATOR_NEW
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KEEP_OPERATOR_NEW
#endif
#endif

#ifndef KEEP_OPERATOR_NEW

void* operator new(std::size_t size) {
    using testing_support::watch;
    // A size of 0 becomes 1, since malloc(0) may return null, which here means failure.
    void* memory = !watch || watch->allow_allocation(size) ? std::malloc(size + !size) : nullptr;
    if (!memory) throw std::bad_alloc();
    ++testing_support::standard_blocks;
    return memory;
}

void operator delete(void* memory) noexcept {
    // Deleting null is legal and releases no block, so the count must stay.
    if (memory) --testing_support::standard_blocks;
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    operator delete(memory);
}

#endif
