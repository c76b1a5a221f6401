// Which action serves which slot.
#pragma once

#include "module/slot_binder.h"

namespace zbuffer {

void bind_actions(Slot_Binder& slots, Variant variant);
void bind_preclipped_actions(Slot_Binder& slots);

// Empties each entry that holds a function that some establish binds there.
void forget_own_actions(std::span<Renderer_Action, slot::count> table);

} // namespace zbuffer
