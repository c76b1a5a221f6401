// Polylines of double-precision points, which are cut down and passed on to the integer slots.
#include "tests/lines/helpers.h"

#include <stdexcept>

namespace testing_support {
namespace {

// Sends double-precision polylines through the preclipped slots on a canvas that starts at (100,
// 50), so that a shift of the origin left out or made twice moves the picture. Ends at 1e12 are
// far outside the range of an int, so their segments must be cut before they can become integers.
// Besides the pixels, the tests check what a draw leaves behind: the caller's clip rectangle, the
// cached mask, live allocations, and the origin after an exception.
constexpr KT_Int_XY origin{100, 50};
constexpr double distant = 1e12;

class Preclipped_Line : public testing::Test {
protected:
    Preclipped_Line() { enable_tiling(canvas); }

    Canvas canvas{rgb_z, 6, 3, origin};
};

TEST_F(Preclipped_Line, Points_Are_Rounded_And_The_Clip_Rectangle_Moves_With_Them) {
    canvas.window().clip_rect = {101, 999, 0, 51};
    for (const Kind kind : all_kinds) {
        canvas.fill(0);
        // Halves go up: y = 49.5 becomes 50, x = 102.5 becomes 103 and depth 7.5 becomes 8. The
        // rectangle hides column 0 and the row at y = 52.
        draw(canvas, preclipped, kind, {{-7, 49.5, 7.5}, {102.5, 50.4, 7.5}, {103.4, 60, 7.5}});
        EXPECT_EQ(canvas.picture(), (Picture{"......", "...#..", ".###.."})) << kind;
        EXPECT_EQ(canvas.depth(1, 0), 8U);
    }
    EXPECT_EQ(canvas.window().clip_rect.xmin, 101);
}

TEST_F(Preclipped_Line, Every_Piece_Keeps_The_Colours_Of_Its_Segments) {
    // It leaves, misses, passes right through, misses, comes back and ends inside.
    draw(canvas, preclipped, colorized,
         {{101, 50, 0},
          {103, 50, 0},
          {distant, 50, 0},
          {distant, 51, 0},
          {-distant, 51, 0},
          {-distant, 52, 0},
          {102, 52, 0},
          {104, 52, 0}},
         {1, 2, 3, 4, 5, 6, 7});
    // Colours 3 and 5 belong to segments that stay at x = 1e12 or -1e12, hence no letters for
    // them. They must still be counted, or the middle row would take colour 3 instead of 4.
    EXPECT_EQ(canvas.picture({{1, 'a'}, {2, 'b'}, {4, 'd'}, {6, 'f'}, {7, 'g'}}),
              (Picture{"ffggg.", "dddddd", ".aabbb"}));
}

TEST_F(Preclipped_Line, Cut_Points_Take_Interpolated_Colours_And_Inside_Points_Their_Own) {
    draw(canvas, preclipped, gouraud,
         {{-distant, 50, 0},
          {distant, 50, 0},
          {distant, 51, 0},
          {104, 51, 0},
          {101, 51, 0},
          {-distant, 51, 0}},
         {black, 0xFFC80000, white, 0xFF0A0000, 0xFF280000, white});
    // The bottom row is halfway between red 0 and 200. In the middle row, columns 0 and 5 lie so
    // close to an inside point, compared with 1e12, that the far white does not show: they stay at
    // 40 and 10.
    EXPECT_EQ(reds(canvas),
              (Values{100, 100, 100, 100, 100, 100, 40, 40, 30, 20, 10, 10, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Preclipped_Line, Lists_On_Either_Side_Of_The_Inline_Capacity_Are_Drawn_Whole) {
    for (const std::size_t count : {64, 65, 300}) {
        for (const Kind kind : all_kinds) {
            std::vector<KT_Point_D> points(count, {102, 50, 0});
            points.front().x = -distant;
            points.back().y = distant;
            canvas.fill(0);
            const long allocations = standin::live_allocations();
            draw(canvas, preclipped, kind, points);
            EXPECT_EQ(canvas.picture(), (Picture{"..#...", "..#...", "###..."}))
                << count << ' ' << kind;
            EXPECT_EQ(standin::live_allocations(), allocations);
        }
    }
}

TEST_F(Preclipped_Line, A_Mask_Is_Made_At_The_Established_Origin) {
    canvas.mask_all_but({102, 104, 50, 52});
    draw(canvas, preclipped, plain, {{100, 50, 0}, {105, 50, 0}});
    draw(canvas, inside, plain, {{100, 51, 0}, {105, 51, 0}}); // finds that mask in the cache
    EXPECT_EQ(canvas.picture(), (Picture{"......", "..###.", "..###."}));
}

TEST_F(Preclipped_Line, An_Exception_Leaves_The_Origin_And_The_Rendition_As_They_Were) {
    struct Failing_Host : standin::Observer {
        bool standard_draw(const standin::Standard_Request&) override {
            throw std::runtime_error("the host failed");
        }
    } host;
    canvas.line().weight = 2;
    const long allocations = standin::live_allocations();
    // Seventy points exceed the 64 of the inline capacity, and a weight of 2 sends them to the
    // host, which throws; the memory held for them must be released all the same.
    std::vector<KT_Point_D> points(70, {101, 50, 0});
    points.back().x = distant;
    EXPECT_THROW(draw(canvas, preclipped, gouraud, points), std::runtime_error);
    EXPECT_EQ(standin::live_allocations(), allocations);

    canvas.line().weight = 1;
    // An origin left shifted by the failed draw would move this line away from columns 1 to 3.
    draw(canvas, inside, plain, {{101, 50, 0}, {103, 50, 0}});
    EXPECT_EQ(canvas.picture(), (Picture{"......", "......", ".###.."}));
}

} // namespace
} // namespace testing_support
