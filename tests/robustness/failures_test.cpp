// A host call that throws, or an allocation that fails, at each point where one can.
#include "tests/robustness/every_action.h"
#include "tests/robustness/heap_watch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace testing_support {
namespace {

struct Host_Error {};

// Lets a number of allocations and host calls pass, and fails the next.
class Failure final : Heap_Watch {
public:
    // Whether `work` got as far as the failure, which it must then have passed on.
    template <typename Work>
    static bool strikes(int point, Work work) {
        bool thrown = true, struck = false;
        try {
            Failure failure(point, struck);
            work();
            thrown = false;
        } catch (const Host_Error&) {
        } catch (const std::bad_alloc&) {
        } catch (const std::runtime_error&) { // the loader was given no renderer
        }
        EXPECT_EQ(thrown, struck) << "at point " << point;
        return struck;
    }

private:
    Failure(int point, bool& struck) : left_(point), struck_(struck) {}

    bool allow_allocation(std::size_t) noexcept override { return !is_due(); }
    void host_call(std::string_view) override { throw_if_due(); }
    bool standard_draw(const standin::Standard_Request&) override { return throw_if_due(); }
    bool span_rectangle(const KT_Int_Rectangle&) override { return throw_if_due(); }

    bool is_due() { return left_-- == 0 && (struck_ = true); }
    bool throw_if_due() { return is_due() ? throw Host_Error() : false; }

    int left_;
    bool& struck_;
};

// Calls `attempt` with 0, 1, 2... until no failure strikes it, and answers how many did. Each
// attempt must give back all that it allocated.
template <typename Attempt>
int fail_at_every_point(Attempt attempt) {
    for (int point = 0; !testing::Test::HasFailure(); ++point) {
        const long before = live_blocks();
        const bool struck = attempt(point);
        const long leaked = live_blocks() - before;
        EXPECT_EQ(leaked, 0) << "at point " << point;
        if (!struck) return point;
    }
    return 0;
}

// A polygon comes first, because its depth shows an edge bias that was left behind.
std::pair<Snapshot, Snapshot> pictures_of(Canvas& canvas, const Action& action) {
    const KT_Point corners[] = {{5, 3, 500}, {9, 3, 500}, {5, 7, 500}};
    canvas.fill(0);
    canvas.Loaded_Renderer::draw(slot::draw_2d_polygon, canvas.rendition(), 3, corners, nullptr);
    const Snapshot polygon = canvas.snapshot();
    canvas.fill(0);
    action.draw(canvas, canvas.state);
    return {polygon, canvas.snapshot()};
}

int fail_throughout(const Variant& variant, const State& state, const Action& action) {
    SCOPED_TRACE(testing::Message()
                 << variant << ", " << state.name << ", slot " << action.slot_number);
    const auto pictures_after = [&](auto first_call) {
        Stage stage(variant);
        state.enter(stage);
        const Action own = action; // with a read-back image of its own
        first_call([&] { own.draw(stage, stage.state); });
        return pictures_of(stage, own);
    };
    const auto expected = pictures_after([](auto) {});
    return fail_at_every_point([&](int point) {
        bool struck = false;
        EXPECT_TRUE(pictures_after([&](auto draw) { struck = Failure::strikes(point, draw); }) ==
                    expected)
            << "after point " << point;
        return struck;
    });
}

TEST(Failure, InAnActionLeaksNothingAndLeavesTheRendererAsItWas) {
    for (const State& state : every_state()) {
        int failures = 0;
        for (const Variant& variant : {rgb_blend, rgb_z, mapped_z})
            for (const Action& action : every_action(7, Outline::zigzag))
                failures += fail_throughout(variant, state, action);
        EXPECT_GT(failures, 0) << state.name;
    }
}

TEST(Failure, InAListTooLongForTheStackIsAsHarmless) {
    for (const State& state : every_state())
        if (state.name == "default" || state.name == "edges only")
            for (const Action& action : every_action(70, Outline::convex))
                fail_throughout(rgb_z, state, action);
}

TEST(Failure, InTheCreationOfARendererLeaksNothing) {
    const Stage loads_the_module(rgb);
    const std::filesystem::path path = module_path;
    const int failures = fail_at_every_point([&](int point) {
        return Failure::strikes(point, [&] { standin::Loaded_Renderer(path, {4, 4}); });
    });
    EXPECT_GT(failures, 2 * 19); // each option of both tables has a value on the host's heap
}

// The establish replaces both buffers, changes their format and makes a mask cache.
TEST(Failure, InEstablishLeavesARendererThatIsSafeToCallAndThatTheNextEstablishMends) {
    const std::vector<Action> actions = every_action(7, Outline::zigzag);
    const auto pictures_after = [&](auto first_establish) {
        Stage stage(mapped);
        stage.set_option("Use Mask", true);
        first_establish([&] { stage.establish({.width = 11, .height = 13, .origin = {5, 3}}); });
        for (const Action& action : actions) Action(action).draw(stage, stage.state);

        stage.mask_all_but({6, 13, 4, 11});
        return pictures_of(stage, actions.front());
    };
    const auto expected = pictures_after([](auto establish) { establish(); });
    const int failures = fail_at_every_point([&](int point) {
        bool struck = false;
        EXPECT_TRUE(pictures_after([&](auto establish) {
                        struck = Failure::strikes(point, establish);
                    }) == expected)
            << "after point " << point;
        return struck;
    });
    EXPECT_GT(failures, 10);
}

} // namespace
} // namespace testing_support
