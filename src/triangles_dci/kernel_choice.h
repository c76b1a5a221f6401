// Chooses the kernel of an untextured path, once for a call.
#pragma once

#include "core/request.h"
#include "triangles_dci/fill_rules.h"

namespace zbuffer {

// `state` is not one that fills nothing.
template <const auto& table, Path path>
Fill_Kernel* choose_kernel(const Kernel_Table<table>& for_baseline,
                           const Kernel_Table<table>& for_avx2, const Triangle_Span_State& state,
                           const KT_Rendition& rendition) {
    constexpr std::size_t row = row_index(table, path);
    const Fill_Kernels& kernels = state.renderer.use_avx2 ? for_avx2[row] : for_baseline[row];
    // The masking of the path asked for decides here, not that of the row, which may be either.
    const auto& by_merge = path.masking == masked ? kernels.with_mask : kernels.without_mask;
    // The test for never must stay: such a row has null merging kernels.
    const bool merging = table[row].merge != never && merge_control_on(state.renderer, rendition);
    const auto& by_pattern = merging ? by_merge.merging : by_merge.own;
    return state.pattern.fill == Fill::solid ? by_pattern.solid : by_pattern.patterned;
}

inline bool is_near_flat(const KT_RGB32* colors, Near_Flat_Pairs pairs) {
    // Reads three colours. With neighbours the first and third are not compared, so they may lie
    // farther apart than either pair that is.
    return are_close(colors[0], colors[1]) &&
           are_close(colors[pairs == with_first ? 0 : 1], colors[2]);
}

} // namespace zbuffer
