// The arguments of a textured polytriangle action.
#pragma once

#include "host/values.h"

#include <cstddef>
#include <tuple>

namespace zbuffer {

// As the host gave them, and so not to be trusted before `has_points` has said yes.
template <typename Point = KT_DCI_Point>
struct Textured_Request {
    int count;
    const Point* points;
    const KT_RGB32* colors; // may be null, like `w` and `normals`
    const KT_Parameter* parameters;
    int parameter_width; // the parameters of one point; the first holds its texture coordinates
    const float* w;
    const KT_Vector* normals;

    bool has_points(int least) const {
        return count >= least && points && parameters && parameter_width >= 1;
    }

    const KT_Parameter* parameters_at(int k) const {
        return parameters + std::ptrdiff_t{k} * parameter_width;
    }

    Textured_Request part(int first, int part_count) const {
        const auto from_first = [first](auto* values) { return values ? values + first : nullptr; };
        return {part_count,      points + first, from_first(colors), parameters_at(first),
                parameter_width, from_first(w),  from_first(normals)};
    }

    Textured_Request<> with_points(int new_count, const KT_DCI_Point* new_points) const {
        return {new_count, new_points, colors, parameters, parameter_width, w, normals};
    }

    auto arguments() const {
        return std::tuple(count, points, colors, parameters, parameter_width, w, normals);
    }
};

} // namespace zbuffer
