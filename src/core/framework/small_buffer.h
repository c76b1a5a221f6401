// Scratch arrays that stay on the stack for the short lists that make up most requests.
#pragma once

#include "host/drawing.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <span>

namespace zbuffer {

struct Standard_Heap {
    static void* allocate(std::size_t size) { return ::operator new(size); }
    void operator()(void* memory) const { ::operator delete(memory); }
};

struct Host_Heap {
    static void* allocate(std::size_t size) {
        if (void* memory = KD_AllocateMemory(size, nullptr)) return memory;
        throw std::bad_alloc();
    }
    void operator()(void* memory) const { KD_ReleaseMemory(memory); }
};

// The elements start uninitialised.
template <typename Element, typename Heap = Standard_Heap>
class Small_Buffer : public std::span<Element> {
public:
    explicit Small_Buffer(std::size_t size) {
        if (size > inline_.size()) heap_.reset(Heap::allocate(size * sizeof(Element)));
        Element* first = heap_ ? static_cast<Element*>(heap_.get()) : inline_.data();
        std::span<Element>::operator=({first, size});
    }
    Small_Buffer(const Small_Buffer&) = delete;
    Small_Buffer& operator=(const Small_Buffer&) = delete;

private:
    std::unique_ptr<void, Heap> heap_;
    mutable std::array<Element, 64> inline_; // as with any span, const does not reach the elements
};

using Outcode_Buffer = Small_Buffer<KT_Outcode>;
using Point_Buffer = Small_Buffer<KT_DCI_Point>;

} // namespace zbuffer
