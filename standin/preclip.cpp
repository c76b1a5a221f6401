// Cuts segments and triangles of far-away points to a rectangle that integers can describe.
#include "standin/observer.h"
#include "standin/safe_values.h"

namespace {

using standin::nearest_int;

// A point, and the share that each vertex of the uncut figure has in it.
struct Vertex {
    // The shares start as a single 1 and are interpolated along with the point, so they go on
    // adding up to 1, but for rounding. Colours and other values are mixed from them only at the
    // end.
    KT_Point_D point;
    std::array<double, 3> shares;
};

struct Side {
    // The axis is a pointer to member, so that one piece of code serves all four sides.
    double KT_Point_D::*axis;
    double bound;
    bool is_upper;

    // The bound itself counts as inside, so a vertex made by `crossing` is not cut again by the
    // same side. NaN is admitted by no side.
    bool admits(const Vertex& v) const {
        return is_upper ? v.point.*axis <= bound : v.point.*axis >= bound;
    }

    // Always measured from the inside, so that triangles that share an edge share its cut.
    Vertex crossing(const Vertex& in, const Vertex& out) const {
        // Halves, because the whole distance may be more than a double holds.
        const double t =
            (bound / 2 - in.point.*axis / 2) / (out.point.*axis / 2 - in.point.*axis / 2);
        // `t` is how far the bound lies along the way from `in` to `out`: for a bound of 10
        // between 4 and 16 it is (5 - 2) / (8 - 2) = 0.5.
        Vertex cut{};
        for (const auto each : {&KT_Point_D::x, &KT_Point_D::y, &KT_Point_D::z})
            cut.point.*each = std::lerp(in.point.*each, out.point.*each, t);
        for (std::size_t i = 0; i < cut.shares.size(); ++i)
            cut.shares[i] = std::lerp(in.shares[i], out.shares[i], t);
        // Interpolation may miss the bound by a rounding error, and then `admits` could refuse the
        // new vertex.
        cut.point.*axis = bound;
        return cut;
    }
};

// Only x and y are bounded; z is carried along by the cuts. Both ends of each range belong to the
// rectangle.
std::array<Side, 4> sides_of(const KT_Int_Rectangle& r) {
    return {{{&KT_Point_D::x, static_cast<double>(r.xmin), false},
             {&KT_Point_D::x, static_cast<double>(r.xmax), true},
             {&KT_Point_D::y, static_cast<double>(r.ymin), false},
             {&KT_Point_D::y, static_cast<double>(r.ymax), true}}};
}

// The index must be below 3. For a segment the third share stays 0, which keeps `mix` from reading
// a third element of arrays that have two.
Vertex vertex(const KT_Point_D* figure, int index) {
    Vertex whole{figure[index], {}};
    whole.shares[index] = 1;
    return whole;
}

// A null figure counts as not finite, so callers need no check of their own. z is not looked at.
bool is_finite(const KT_Point_D* figure, int count) {
    return figure && std::all_of(figure, figure + count, [](const KT_Point_D& p) {
               return std::isfinite(p.x) && std::isfinite(p.y);
           });
}

// x and y are clamped as well as rounded, so even a point that was never cut ends up in the
// rectangle: with xmin = 10, a NaN becomes 0 and then 10. z is limited only to the range of int.
KT_DCI_Point rounded(const Vertex& v, const KT_Int_Rectangle& in) {
    return {nearest_int(v.point.x, in.xmin, in.xmax), nearest_int(v.point.y, in.ymin, in.ymax),
            nearest_int(v.point.z)};
}

// The mix of what `value_at` gives for the vertices; one without a share is not asked.
template <typename Value_At>
float mix(const Vertex& v, Value_At value_at) {
    // Shares of 0.25 and 0.75 in the values 100 and 200 give 25 + 150 = 175.
    double sum = 0;
    for (std::size_t i = 0; i < v.shares.size(); ++i)
        if (v.shares[i] > 0) sum += v.shares[i] * value_at(i);
    return static_cast<float>(sum);
}

KT_RGB32 mix_colors(const Vertex& v, const KT_RGB32* colors) {
    KT_RGB32 mixed{};
    // Each channel is mixed by itself, alpha too, and limited to 0 to 255 before it is narrowed to
    // a byte.
    for (const auto channel : {&KT_RGB32::blue, &KT_RGB32::green, &KT_RGB32::red, &KT_RGB32::alpha})
        mixed.*channel = static_cast<std::uint8_t>(
            nearest_int(mix(v, [&](std::size_t i) { return colors[i].*channel; }), 0, 255));
    return mixed;
}

// For a record of three floats, of which each vertex has `stride`.
template <typename Record>
Record mix_records(const Vertex& v, const Record* records, std::size_t stride) {
    const auto field = [&](std::size_t which) {
        return mix(v, [&](std::size_t i) {
            // Unpacking by position lets records with differently named fields share this code.
            const auto [first, second, third] = records[i * stride];
            return std::array{first, second, third}[which];
        });
    };
    return {field(0), field(1), field(2)};
}

// Cuts the segment by one side after another, and gives nothing if it misses the rectangle or is
// not finite. With 0 to 10 on both axes, (-5, 5) to (15, 5) first gets the start (0, 5) with
// shares 0.75 and 0.25, then the end (10, 5) with shares 0.25 and 0.75.
std::optional<std::array<Vertex, 2>> cut_segment(const KT_Int_Rectangle& rectangle,
                                                 const KT_Point_D* segment) {
    if (!is_finite(segment, 2)) return {};
    Vertex start = vertex(segment, 0);
    Vertex end = vertex(segment, 1);
    for (const Side& side : sides_of(rectangle)) {
        // With this case gone, at least one end is inside, as `crossing` needs for its first
        // argument.
        if (!side.admits(start) && !side.admits(end)) return {};
        if (!side.admits(start)) start = side.crossing(end, start);
        if (!side.admits(end)) end = side.crossing(start, end);
    }
    return {{start, end}};
}

// Where a segment has no place to be cut (NaN, say), it shrinks to its other end.
void cut_one_end(int which, const KT_Int_Rectangle& rectangle, const KT_Point_D* segment,
                 KT_DCI_Point* cut, const KT_RGB32* colors, KT_RGB32* cut_color) {
    if (!segment || !cut) return;
    const auto ends = cut_segment(rectangle, segment);
    // A segment that misses the rectangle comes here too. The other end brings its own colour, and
    // `rounded` then moves it into the rectangle.
    const Vertex end = ends ? (*ends)[which] : vertex(segment, 1 - which);
    *cut = rounded(end, rectangle);
    if (colors && cut_color) *cut_color = mix_colors(end, colors);
}

// A side adds at most one vertex to a convex polygon; whatever rounding adds besides is dropped.
struct Polygon {
    // Three corners and one more for each of the four sides make 7, so 8 leaves room for one
    // extra.
    std::array<Vertex, 8> vertices{};
    std::size_t count = 0;

    void add(const Vertex& v) {
        if (count < vertices.size()) vertices[count++] = v;
    }

    // Walks the edges in order, keeping each admitted vertex and adding a crossing where an edge
    // changes sides, so the order of the vertices survives. A triangle with one corner outside
    // becomes a quadrilateral. An empty polygon never enters the loop, so there is no remainder by
    // zero.
    Polygon cut_by(const Side& side) const {
        Polygon kept;
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& from = vertices[i];
            const Vertex& to = vertices[(i + 1) % count];
            if (side.admits(from)) kept.add(from);
            if (side.admits(from) != side.admits(to))
                kept.add(side.admits(from) ? side.crossing(from, to) : side.crossing(to, from));
        }
        return kept;
    }

    // A strip zigzags across the polygon: 0, 1, last, 2, last but one, ...
    const Vertex& strip_vertex(std::size_t i) const {
        // With 5 vertices this gives 0, 1, 4, 2, 3. The outer remainder matters for i = 0, where
        // `count - 0` would be one past the end.
        return vertices[i % 2 ? (i + 1) / 2 : (count - i / 2) % count];
    }
};

} // namespace

// The outcode is ignored; what to cut is worked out from the points themselves.
void KD_Preclip_Head(KT_Outcode, const KT_Int_Rectangle& rectangle, const KT_Point_D* segment,
                     KT_DCI_Point* cut, const KT_RGB32* colors, KT_RGB32* cut_color) {
    standin::announce(__func__);
    cut_one_end(0, rectangle, segment, cut, colors, cut_color);
}

void KD_Preclip_Tail(KT_Outcode, const KT_Int_Rectangle& rectangle, const KT_Point_D* segment,
                     KT_DCI_Point* cut, const KT_RGB32* colors, KT_RGB32* cut_color) {
    standin::announce(__func__);
    cut_one_end(1, rectangle, segment, cut, colors, cut_color);
}

// On false nothing has been written to `cuts` or `cut_colors`. Otherwise both ends are written, so
// each array that is passed needs room for two.
bool KD_Preclip_Ends(const KT_Outcode*, const KT_Int_Rectangle& rectangle,
                     const KT_Point_D* segment, KT_DCI_Point* cuts, const KT_RGB32* colors,
                     KT_RGB32* cut_colors) {
    standin::announce(__func__);
    const auto ends = cut_segment(rectangle, segment);
    if (!ends || !cuts) return false;
    for (std::size_t i = 0; i < ends->size(); ++i) {
        cuts[i] = rounded((*ends)[i], rectangle);
        if (colors && cut_colors) cut_colors[i] = mix_colors((*ends)[i], colors);
    }
    return true;
}

// Each output array must have room for 8 vertices, the parameters for 8 times `parameter_width`.
// An attribute is skipped when its input or its output is null.
bool KD_Preclip_2D_Triangle(const KT_Renderer_Data*, const KT_Rendition*,
                            const KT_Int_Rectangle& rectangle, const KT_Point_D* triangle,
                            int& count, KT_DCI_Point* points, const KT_RGB32* colors,
                            KT_RGB32* colors_out, const KT_Parameter* parameters,
                            int parameter_width, KT_Parameter* parameters_out, const float* w,
                            float* w_out, const KT_Vector* normals, KT_Vector* normals_out) {
    standin::announce(__func__);
    // Set before the checks, so that a caller who gets false also sees no points.
    count = 0;
    if (!is_finite(triangle, 3) || !points) return false;
    Polygon polygon{{vertex(triangle, 0), vertex(triangle, 1), vertex(triangle, 2)}, 3};
    for (const Side& side : sides_of(rectangle)) polygon = polygon.cut_by(side);
    if (polygon.count < 3) return false;

    // A width of 0, for a missing array or a negative width, makes the parameter loop below do
    // nothing.
    const std::size_t width = parameters && parameters_out ? std::max(parameter_width, 0) : 0;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const Vertex& v = polygon.strip_vertex(i);
        points[i] = rounded(v, rectangle);
        if (colors && colors_out) colors_out[i] = mix_colors(v, colors);
        // Parameters lie vertex by vertex. With a width of 2, k = 1 reads the elements 1, 3 and 5
        // for the three corners.
        for (std::size_t k = 0; k < width; ++k)
            parameters_out[i * width + k] = mix_records(v, parameters + k, width);
        if (w && w_out) w_out[i] = mix(v, [&](std::size_t k) { return w[k]; });
        if (normals && normals_out) normals_out[i] = mix_records(v, normals, 1);
    }
    count = static_cast<int>(polygon.count);
    return true;
}
