// Which action serves which slot.
#pragma once

#include "module/slot_binder.h"

namespace zbuffer {

void bind_actions(Slot_Binder& slots, Variant variant);
void bind_preclipped_actions(Slot_Binder& slots);

} // namespace zbuffer
