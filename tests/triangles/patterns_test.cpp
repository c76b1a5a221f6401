// Fill patterns: one rule for every path.
#include "tests/triangles/strips.h"

namespace testing_support {
namespace {

constexpr int opaque = Misc_Record::opaque_pattern, invert = Misc_Record::invert_pattern;

// Twelve columns and two rows, with a spare byte in each row and spare bits that are never read.
constexpr std::uint8_t bits[] = {0x01, 0xFA, 0xFF, 0xF0, 0xF0};
// The second row starts at byte 3 and needs bytes 3 and 4, the last two of the array, so a read of
// its spare byte would run past the end.
constexpr User_Pattern twelve_wide{bits, 12, 2, 3};
constexpr User_Pattern five_wide{bits, 5, 1, 1};
constexpr User_Pattern no_width{bits, 0, 1, 1}, no_height{bits, 1, 0, 1};

struct Row {
    const char* name;
    int pattern;
    const User_Pattern* user_pattern;
    int flags;
    KT_Int_XY origin;
    Picture expected; // rows 1 and 0 from column 1 on: 'f' for the fill, 'c' for the contrast
};

TEST(Patterns, AreAnchoredToTheBufferAndLeaveClearBitsAlone) {
    constexpr int user = Face_Record::user, solid = Face_Record::solid, empty = Face_Record::empty;
    const Picture nothing(2, ".............."), filled(2, "ffffffffffffff");
    // The origin moves the pattern against the buffer: with (3, 1), the gap that "user" has in row
    // 0 at column 9 turns up in row 1 at column 12. In "moved back", the width of five and the
    // offset of -1 put the gaps at columns 4, 9 and 14. The last four rows set the opaque flag, so
    // a pattern that can't be used must not fall back to a contrast fill either.
    const Row rows[] = {
        {"solid", solid, nullptr, opaque, {}, filled},
        {"inverted solid", solid, nullptr, invert, {}, nothing},
        {"opaque inverted solid",
         solid,
         nullptr,
         opaque | invert,
         {},
         Picture(2, "cccccccccccccc")},
        {"empty", empty, nullptr, 0, {}, nothing},
        {"inverted empty", empty, nullptr, invert, {}, filled},
        {"built in", 32, nullptr, 0, {}, {"f.f.f.f.f.f.f.", ".f.f.f.f.f.f.f"}},
        {"user", user, &twelve_wide, 0, {}, {"fff....fffffff", "ffffffff.f..ff"}},
        {"opaque", user, &twelve_wide, opaque, {}, {"fffccccfffffff", "ffffffffcfccff"}},
        {"inverted", user, &twelve_wide, invert, {}, {"...ffff.......", "........f.ff.."}},
        {"moved", user, &twelve_wide, 0, {3, 1}, {"f..ffffffff.f.", "ffffff....ffff"}},
        {"moved back", user, &five_wide, 0, {-1, -7}, Picture(2, "fff.ffff.ffff.")},
        {"negative", -1, nullptr, opaque, {}, nothing},
        {"absent", user, nullptr, opaque, {}, nothing},
        {"no width", user, &no_width, opaque, {}, nothing},
        {"no height", user, &no_height, opaque, {}, nothing},
    };
    for (const Variant& variant : all_variants) {
        for (const Path& path : all_paths) {
            Canvas canvas(variant, 20, 20, {3, 5});
            const std::uint32_t contrast = variant.mapped ? 7 : 0xFF000007;
            canvas.colors().contrast_color = argb(contrast);
            // A mapped canvas has to show 7 for this index, so only its low byte counts.
            canvas.colors().contrast_index = 0x107;
            // The rectangle cuts the crossing triangle's spans on the left, too.
            if (path.crosses) canvas.window().clip_rect.xmin = 4;
            // One canvas serves all the rows, so each change of pattern, flags or origin has to
            // take effect in the next draw.
            for (const Row& row : rows) {
                canvas.face().pattern = row.pattern;
                canvas.face().user_pattern = row.user_pattern;
                canvas.misc().pattern_flags = row.flags;
                canvas.misc().pattern_origin_x = row.origin.x;
                canvas.misc().pattern_origin_y = row.origin.y;
                for (const Shading shading : all_shadings) {
                    canvas.fill(0);
                    // In the buffer the corners are (0, 0), (19, 0) and (0, 19), so the triangle
                    // spans all the columns that are read in both rows, and a gap there can only
                    // come from the pattern.
                    path.draw(canvas,
                              {shading,
                               {{3, 5, 9}, {22, 5, 9}, {3, 24, 9}},
                               {0xFF808080, 0xFFC0C0C0, 0xFF404040}},
                              8);
                    Picture actual(2);
                    for (int i = 0; i < 28; ++i) {
                        const int x = 1 + i % 14, y = i / 14;
                        const std::uint32_t pixel = canvas.pixel(x, y);
                        actual[1 - y] += pixel == 0 ? '.' : pixel == contrast ? 'c' : 'f';
                        // Only a painted pixel, the contrast colour included, may write depth.
                        ASSERT_TRUE(!variant.depth || canvas.depth(x, y) == (pixel ? 9U : 0xFFFFU));
                    }
                    ASSERT_EQ(actual, row.expected)
                        << row.name << ": " << variant << ' ' << shading << ' ' << path.name;
                }
            }
        }
    }
}

} // namespace
} // namespace testing_support
