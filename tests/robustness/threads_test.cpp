// Renderers on different threads share nothing but what they only read. ThreadSanitizer runs this.
#include "tests/robustness/every_action.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace testing_support {
namespace {

// Creates a renderer, and keeps its checksum after each action.
std::vector<std::uint64_t> draw_everything(const Variant& variant, const KT_Rendition& rendition,
                                           std::latch& start) {
    Stage stage(variant);
    stage.set_option("Use Mask", true);
    stage.establish();
    const std::vector<Action> actions = every_action(70, Outline::zigzag);
    std::vector<std::uint64_t> checksums;
    start.arrive_and_wait();
    for (const Action& action : actions) {
        stage.fill(0);
        action.draw(stage, rendition);
        checksums.push_back(stage.checksum());
    }
    return checksums;
}

TEST(Threads, TwoRenderersThatShareARenditionAndATextureDrawWhatEachWouldAlone) {
    for (const Variant& variant : {rgb_z, rgb_blend_z, mapped_z}) {
        for (const State& state : every_state()) {
            Stage owner(variant);
            state.enter(owner);
            // Its adjoint is computed by whichever thread needs it first.
            owner.window().transform.allocate(KT_Precision::full, true);

            std::latch both(2), alone(1);
            std::vector<std::uint64_t> theirs;
            std::thread other([&] { theirs = draw_everything(variant, owner.state, both); });
            const auto ours = draw_everything(variant, owner.state, both);
            other.join();

            const auto expected = draw_everything(variant, owner.state, alone);
            EXPECT_EQ(ours, expected) << variant << ", " << state.name;
            EXPECT_EQ(theirs, expected) << variant << ", " << state.name;
        }
    }
}

} // namespace
} // namespace testing_support
