// Short requests allocate nothing, and no request leaves anything behind.
#include "tests/robustness/every_action.h"
#include "tests/robustness/heap_watch.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// Does nothing with what it is handed, and knows which of the host's services need memory.
struct Idle_Host : Heap_Watch {
    bool standard_draw(const standin::Standard_Request&) override { return true; }
    bool span_rectangle(const KT_Int_Rectangle&) override { return true; }
    void host_call(std::string_view name) override {
        excused |= name == "triangulate" || name == "compute_vertex_lighting";
        // Pre-clipping and edges change a copy of the rendition: its root and one record.
        if (name == "set_hard_clip_unrestricted" || name == "set_advanced_options") its_own += 2;
        // A window without a transform is given the identity, and that its adjoint.
        if (name == "allocate") its_own += 2;
    }

    bool excused = false;
    int its_own = 0;
};

TEST(Memory, ACallOfUpTo64PointsAllocatesNothing) {
    for (const Variant& variant : all_variants) {
        for (const State& state : every_state()) {
            Stage stage(variant);
            state.enter(stage);
            for (const Outline outline : {Outline::convex, Outline::zigzag}) {
                for (const Action& action : every_action(64, outline)) {
                    action.draw(stage, stage.state); // makes the mask, or a read-back's image
                    Idle_Host host;
                    action.draw(stage, stage.state);
                    if (host.excused) continue;
                    const int the_drivers = host.allocations - host.its_own;
                    EXPECT_LE(the_drivers, 0)
                        << variant << ", " << state.name << ", slot " << action.slot_number;
                }
            }
        }
    }
}

// A container that grew would allocate in some rounds and not in others.
TEST(Memory, NothingGrowsWithTheNumberOfCalls) {
    const std::vector<Action> actions = every_action(70, Outline::zigzag);
    for (const Variant& variant : {rgb_z, mapped_z}) {
        Stage stage(variant);
        const KT_Rendition initial = stage.state;
        const auto play_round = [&] {
            Heap_Watch watch;
            for (const State& state : every_state()) {
                stage.state = initial;
                state.enter(stage);
                for (const Action& action : actions) action.draw(stage, stage.state);
            }
            return std::pair(watch.allocations, live_blocks());
        };
        play_round();
        const auto settled = play_round();
        for (int round = 0; round < 4; ++round) {
            const auto later = play_round();
            ASSERT_EQ(later, settled) << variant;
        }
    }
}

} // namespace
} // namespace testing_support
