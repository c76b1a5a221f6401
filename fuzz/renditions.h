// Renditions of the fuzzer's choosing.
#pragma once

#include "fuzz/input.h"
#include "host/rendition.h"

#include <array>
#include <vector>

namespace fuzz {

class Rendition_Source {
public:
    // Changes a rendition that has the defaults. Its user pattern lasts until the next call.
    KT_Rendition vary(Input& input, KT_Rendition rendition);

private:
    void vary_window(Input& input, Window_Record& window);
    const User_Pattern* choose_user_pattern(Input& input);

    std::array<KT_Contour_Set, 6> clips_; // used again and again, and more than a cache holds
    std::vector<std::uint8_t> pattern_bits_;
    User_Pattern pattern_{};
};

} // namespace fuzz
