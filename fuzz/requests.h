// Calls of the slots, with arguments of the fuzzer's choosing.
#pragma once

#include "fuzz/input.h"
#include "host/renderer_data.h"

#include <array>

namespace fuzz {

using Action_Table = std::array<Renderer_Action, slot::count>;

struct Call {
    Input& input;
    const Action_Table& actions;
    const KT_Rendition* rendition;
    KT_Int_Rectangle area;      // where most points should fall
    KT_Shared_Image& read_back; // outlives the call, so that a later one finds it filled
};

struct Request_Kind {
    void (*make)(const Call& call);
    bool clips; // promises to change nothing outside the clip rectangle, wherever its points lie
};

const Request_Kind& choose_request_kind(Input& input);

} // namespace fuzz
