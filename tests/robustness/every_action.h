// One good request for every slot, and the states that send requests down different paths.
#pragma once

#include "tests/support/canvas.h"

#include <functional>

namespace testing_support {

// With pre-clipping on, a texture, and an origin and a depth bias that show if they are lost.
class Stage : public Canvas {
public:
    explicit Stage(const Variant& variant);
};

struct State {
    std::string_view name;
    void (*enter)(Canvas& canvas);
};

std::span<const State> every_state();

enum class Outline { convex, zigzag };

struct Action {
    std::size_t slot_number;
    std::function<void(standin::Loaded_Renderer& renderer, const KT_Rendition& rendition)> draw;
};

// For a `Stage`. Lists have `count` points, some of them outside the window if the slot allows it.
// An action keeps its arrays, and allocates nothing itself.
std::vector<Action> every_action(int count, Outline outline);

} // namespace testing_support
