// Objects and arrays on the host's heap, for callers that have no way to answer null.
#pragma once

#include "host/counted.h"

#include <vector>

namespace standin {

template <typename Base, typename Derived = Base, typename... Arguments>
KT_Holder<Base> make(Arguments&&... arguments) {
    Derived* object = new Derived(std::forward<Arguments>(arguments)...);
    if (!object) throw std::bad_alloc();
    return KT_Holder<Base>(object);
}

// Gives a class of the host the `clone` that copies it.
template <typename Derived, typename Base>
struct Cloneable : Base {
    KT_Counted* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
};

template <typename Element>
struct Heap_Allocator {
    using value_type = Element;

    Heap_Allocator() = default;
    template <typename Other>
    explicit Heap_Allocator(const Heap_Allocator<Other>&) {}

    Element* allocate(std::size_t count) {
        void* memory = KD_AllocateMemory(count * sizeof(Element), nullptr);
        if (!memory) throw std::bad_alloc();
        return static_cast<Element*>(memory);
    }
    void deallocate(Element* memory, std::size_t) { KD_ReleaseMemory(memory); }

    bool operator==(const Heap_Allocator&) const = default;
};

template <typename Element>
using Heap_Vector = std::vector<Element, Heap_Allocator<Element>>;

} // namespace standin
