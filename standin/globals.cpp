// The dither matrix and the built-in fill patterns, computed by the compiler.
#include "host/globals.h"
#include "host/rendition.h"

namespace {

// The turn, 0 to 63, of a cell of the 8 x 8 Bayer matrix. The finest bits weigh most.
constexpr int bayer(int row, int column) {
    int turn = 0;
    for (int bit = 0; bit < 3; ++bit)
        turn = turn * 4 + ((row ^ column) >> bit & 1) * 2 + (row >> bit & 1);
    return turn;
}

// Greys up to `solid`; then level, upright and diagonal hatches, thin, dense and crossed.
constexpr bool is_filled(int pattern, int row, int column) {
    const int rising = (column - row) & 7;
    const int falling = (column + row) & 7;
    switch (pattern - Face_Record::solid) {
    case 1: return row % 4 == 0;
    case 2: return column % 4 == 0;
    case 3: return rising == 0;
    case 4: return falling == 0;
    case 5: return row == 0 || column == 0;
    case 6: return rising == 0 || falling == 0;
    case 7: return rising < 4;
    case 8: return falling < 4;
    case 9: return row / 4 == column / 4;
    default: return bayer(row, column) < pattern;
    }
}

constexpr auto pattern_bits = [] {
    std::array<std::array<std::uint8_t, 8>, Face_Record::user> bits{};
    for (int pattern = 0; pattern < Face_Record::user; ++pattern)
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (!is_filled(pattern, row, column))
                    bits[pattern][row] |= static_cast<std::uint8_t>(1 << column);
    return bits;
}();

constexpr auto pattern_pointers() {
    decltype(KT_Globals::pattern_table) table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = pattern_bits[i].data();
    return table;
}

constexpr auto dither_thresholds() {
    decltype(KT_Shared_Tables::dither_matrix) matrix{};
    for (int i = 0; i < 64; ++i)
        matrix[i] = static_cast<std::uint16_t>(bayer(i / 8, i % 8) * 1024 + 512);
    return matrix;
}

} // namespace

constinit KT_Globals KORVEL{0, pattern_pointers()};
constinit const KT_Shared_Tables SHARED{dither_thresholds()};
