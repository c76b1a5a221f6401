// The host's heap, which counts its blocks and fails on request, and the objects that live on it.
#include "standin/observer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constinit std::atomic<long> live_blocks{0};

} // namespace

long standin::live_allocations() {
    return live_blocks;
}

void* KD_AllocateMemory(std::size_t size, void* /*heap*/) noexcept {
    standin::Observer* watching = standin::observer();
    if (watching && !watching->allow_allocation(size)) return nullptr;
    void* memory = std::malloc(std::max<std::size_t>(size, 1));
    if (memory) ++live_blocks;
    return memory;
}

void KD_ReleaseMemory(void* memory) noexcept {
    if (memory) --live_blocks;
    std::free(memory);
}

KT_Object::~KT_Object() = default;

void* KT_Object::operator new(std::size_t size) noexcept {
    return KD_AllocateMemory(size, nullptr);
}

void KT_Object::operator delete(void* memory) noexcept {
    KD_ReleaseMemory(memory);
}

KT_Counted::KT_Counted() : change_id(++KORVEL.change_counter) {}

KT_Counted::KT_Counted(const KT_Counted&) : KT_Counted() {}

KT_Counted::~KT_Counted() = default;
