// Which standard function belongs in which slot.
#pragma once

#include "host/renderer_data.h"

namespace standin {

using Action_Function = decltype(Renderer_Action::function);

// Null for a slot that has none.
Action_Function standard_function(std::size_t slot_number);

} // namespace standin
