// How the stand-in reaches the application's observer.
#pragma once

#include "standin/standin.h"

#include <atomic>

namespace standin {

extern std::atomic<Observer*> current_observer;

// Relaxed is enough: an observer is installed before the threads that it watches begin to draw.
inline Observer* observer() {
    return current_observer.load(std::memory_order_relaxed);
}

inline void announce(std::string_view operation) {
    if (Observer* watching = observer()) watching->host_call(operation);
}

inline bool taken_over(const Standard_Request& request) {
    Observer* watching = observer();
    return watching && watching->standard_draw(request);
}

} // namespace standin
