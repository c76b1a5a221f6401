// The observer that lets everything happen.
#include "standin/observer.h"

namespace standin {

// Observers form a stack through this one pointer: constructing one makes it current and remembers
// its predecessor, and destroying it puts that predecessor back, so they must be destroyed in the
// reverse order of construction. The default answers take nothing over and permit each allocation.
constinit std::atomic<Observer*> current_observer{nullptr};

Observer::Observer() : previous_(current_observer.exchange(this)) {}

Observer::~Observer() {
    current_observer = previous_;
}

bool Observer::standard_draw(const Standard_Request&) {
    return false;
}

bool Observer::span_rectangle(const KT_Int_Rectangle&) {
    return false;
}

void Observer::host_call(std::string_view) {}

void Observer::vertex_lit(const KT_Rendition&, std::span<float, 3>) {}

bool Observer::allow_allocation(std::size_t) noexcept {
    return true;
}

} // namespace standin
