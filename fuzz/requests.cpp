// An array is either null or exactly as long as its count says: no driver could survive a lie.
#include "fuzz/requests.h"

#include "fuzz/values.h"

namespace fuzz {
namespace {

// The slot alone fixes the parameter types; `type_identity_t` keeps the arguments out of
// deduction, so a null or a mutable pointer converts as in an ordinary call. An action without a
// function is skipped.
template <typename... Arguments>
void send(const Call& call, slot::Drawing<Arguments...> slot,
          std::type_identity_t<Arguments>... arguments) {
    const Renderer_Action& action = call.actions[slot.number];
    if (action.function)
        reinterpret_cast<typename decltype(slot)::Function*>(action.function)(
            static_cast<const KT_Renderer_Data*>(action.object), call.rendition, arguments...);
}

template <typename Value>
Value* seldom_null(Input& input, Value* pointer) {
    return input.one_in(64) ? nullptr : pointer;
}

template <typename Value>
Value* often_null(Input& input, Value* pointer) {
    return input.one_in(3) ? nullptr : pointer;
}

// Seven in eight counts are from 3 to 6. The rest are too few for a triangle, negative, or long;
// for those above 8, choose_points() takes the points from noise instead of the input.
int choose_count(Input& input) {
    if (!input.one_in(8)) return input.between(3, 6);
    return input.one_of({2, 2, 2, 1, 0, -1, INT_MIN, 12, 20, 64, 65, 130});
}

template <typename Point>
struct Point_List {
    // The members are initialised in the order of their declaration, and each needs the one before
    // it. `points` refers into `owned`, so the list must live until the request returns. The count
    // stays as it is even when `points` is null.
    explicit Point_List(const Call& call)
        : count(choose_count(call.input)),
          owned(choose_points<Point>(call.input, count, call.area)),
          points(seldom_null(call.input, owned.data())) {}

    int count;
    std::vector<Point> owned;
    const Point* points;
};

// Neighbours are often nearly equal, which makes a Gouraud primitive flat.
std::vector<KT_RGB32> choose_colors(Input& input, int count) {
    Input noise = input.noise();
    const bool alike = input.one_in(4);
    KT_RGB32 color = noise.color();
    return array_of(count, [&] {
        if (!alike || noise.one_in(4)) color = noise.color();
        // Flips at most the two lowest bits of green, so 100 can become 103 but not 104. While the
        // colour is kept, neighbours differ by no more than 3 in this one channel.
        color.green ^= noise.byte() & 3;
        return color;
    });
}

bool is_polyline(std::size_t slot_number) {
    // Relies on the numbering of the slots: those of the polytriangles that take colours must come
    // before draw_2di_polyline, and those of the polylines from there on.
    return slot_number >= slot::draw_2di_polyline.number;
}

// The type of a slot selects the overload of `request`, and with it the arrays that are built.
template <typename Point>
void request(const Call& call, slot::Plain<Point> slot) {
    const Point_List<Point> list(call);
    send(call, slot, list.count, list.points);
}

template <typename Point>
void request(const Call& call, slot::Colorized<Point> slot) {
    const Point_List<Point> list(call);
    const bool single = call.input.one_in(3);
    // A strip of 5 points has 3 triangles, a polyline of 5 points has 4 segments. The count is
    // raised to 0 first, because INT_MIN - 2 would overflow; a negative result makes an empty
    // array.
    const int primitives = std::max(list.count, 0) - (is_polyline(slot.number) ? 1 : 2);
    const auto colors = choose_colors(call.input, single ? 1 : primitives);
    send(call, slot, list.count, list.points, seldom_null(call.input, colors.data()), single);
}

template <typename Point>
void request(const Call& call, slot::Gouraud<Point> slot) {
    const Point_List<Point> list(call);
    const auto colors = choose_colors(call.input, list.count);
    send(call, slot, list.count, list.points, seldom_null(call.input, colors.data()));
}

template <typename Point>
void request(const Call& call, slot::Textured<Point> slot) {
    Input& input = call.input;
    const Point_List<Point> list(call);
    const int width = input.one_in(8) ? input.one_of({2, 3, 9, 0, -1, INT_MIN}) : 1;
    const auto colors = choose_colors(input, list.count);
    Input noise = input.noise();
    const auto number = [&] { return noise.mostly_within(2); };
    // `width` is the number of parameters for each point: 5 points at width 3 need 15. Both
    // factors are raised to 0 before they are multiplied, so INT_MIN cannot overflow, yet the
    // request is still given the raw values.
    const auto parameters = array_of(std::max(list.count, 0) * std::max(width, 0), [&] {
        return KT_Parameter{number(), number(), 0};
    });
    const auto w = array_of(list.count, number);
    const auto normals = array_of(list.count, [&] { return KT_Vector{0, number(), number()}; });
    send(call, slot, list.count, list.points, often_null(input, colors.data()),
         seldom_null(input, parameters.data()), width, often_null(input, w.data()),
         often_null(input, normals.data()));
}

void request(const Call& call, decltype(slot::draw_dci_pixel) slot) {
    const auto point = choose_points<KT_DCI_Point>(call.input, 1, call.area);
    const KT_RGB32 color = call.input.color();
    send(call, slot, seldom_null(call.input, point.data()), often_null(call.input, &color));
}

void request(const Call& call, slot::Drawing<> slot) {
    send(call, slot);
}

// A small rectangle, which may lie anywhere and may be inside out.
std::vector<KT_DCI_Point> choose_corners(const Call& call) {
    // The first point is the upper left corner, and the second is placed from it: offsets of 40
    // and 16 make 41 columns and 17 rows, while -2 turns the rectangle inside out. The sums are
    // made in 64 bits, as a wild first point may lie at the end of the int range.
    auto corners = choose_points<KT_DCI_Point>(call.input, 2, call.area);
    corners[1].x = saturated(std::int64_t{corners[0].x} + call.input.between(-2, 40));
    corners[1].y = saturated(std::int64_t{corners[0].y} - call.input.between(-2, 16));
    return corners;
}

template <typename Cell, typename... Packing>
void request(const Call& call, slot::Rectangle<int, const Cell*, Packing...> slot) {
    Input& input = call.input;
    auto corners = choose_corners(call);
    KT_DCI_Point& start = corners[0];
    KT_DCI_Point& end = corners[1];
    const int row_size = std::max(end.x - start.x + 1, 0) * int{sizeof(Cell)};
    // A step of 0 makes every row read the same bytes. Otherwise rows are packed or have 1 or 4
    // bytes between them, and a gap of 1 can leave later rows unaligned.
    const int step = input.one_in(8) ? 0 : row_size + input.one_of({0, 0, 1, 4});
    // A depth image has its first row even when it is inside out.
    const int last_row = std::max(start.y - end.y, 0) * step;
    // The block ends with the last cell of the last row. Three rows of five 4-byte cells at step
    // 24 take 48 + 20 = 68 bytes. It is sized before a y may be made wild below, since the
    // difference of the two could then overflow.
    std::vector<std::uint8_t> bytes(last_row + row_size);
    fill_with_noise(bytes, input.noise());

    // When all rows are the same one, an image can be of any height.
    if (step == 0) (input.one_in(2) ? start : end).y = input.wild_int();
    // An upside-down image starts at its last row and has a negative step: with last_row 48 and
    // step 24, the rows are at 48, 24 and 0. The start must be aligned for a Cell, and without any
    // columns it would lie at the end of the block.
    const bool upside_down = last_row % alignof(Cell) == 0 && row_size > 0 && input.one_in(8);
    const auto* top = reinterpret_cast<const Cell*>(bytes.data() + (upside_down ? last_row : 0));
    send(call, slot, seldom_null(input, &start), seldom_null(input, &end),
         upside_down ? -step : step, seldom_null(input, top), Packing{}...);
}

void request(const Call& call, decltype(slot::get_dci_color_image) slot) {
    Input& input = call.input;
    const auto corners =
        input.one_in(4) ? choose_points<KT_DCI_Point>(input, 2, call.area) : choose_corners(call);
    const KT_Image_Format format = input.one_in(2) ? choose_format(input) : KT_Image_Format::native;
    // Three times in four the image of an earlier call is used again, whatever its size. The
    // remainders keep wild corners from overflowing: columns 10 to 20 give a width of 11, while 60
    // to 70 give 6 - 60 + 1 = -53. `read_back` is a reference, so the new image reaches the player
    // although the call is const.
    if (input.one_in(4))
        call.read_back = choose_image(input, corners[1].x % 64 - corners[0].x % 64 + 1,
                                      corners[0].y % 64 - corners[1].y % 64 + 1, format);
    if (call.read_back) call.read_back.get()->full_buffer = input.one_in(3);
    send(call, slot, seldom_null(input, &corners[0]), seldom_null(input, &corners[1]),
         seldom_null(input, &format), seldom_null(input, &call.read_back));
}

// Gives every slot a function of the same type, so that the table below can hold them all.
template <const auto& slot>
void make(const Call& call) {
    request(call, slot);
}

// The arguments of a polygon look like those of a Gouraud strip, but have one colour or none.
template <const auto& slot, typename Point>
void make_polygon(const Call& call) {
    const Point_List<Point> list(call);
    const KT_RGB32 color = call.input.color();
    send(call, slot, list.count, list.points, often_null(call.input, &color));
}

using namespace slot;

// The second value is `clips`, which draw() enforces: a wrong `true` would end the program over a
// permitted change, and a wrong `false` would let a stray pixel pass. In this table the dc and dci
// kinds are those that do not clip.
constexpr Request_Kind request_kinds[] = {
    {make<draw_2d_polytriangle>, true},
    {make<draw_dc_polytriangle>, false},
    {make<draw_2di_polytriangle>, true},
    {make<draw_dci_polytriangle>, false},
    {make<draw_preclipped_polytriangle>, true},
    {make<draw_2d_colorized_polytriangle>, true},
    {make<draw_dc_colorized_polytriangle>, false},
    {make<draw_2di_colorized_polytriangle>, true},
    {make<draw_dci_colorized_polytriangle>, false},
    {make<draw_preclipped_colorized_polytriangle>, true},
    {make<draw_2d_gouraud_polytriangle>, true},
    {make<draw_dc_gouraud_polytriangle>, false},
    {make<draw_2di_gouraud_polytriangle>, true},
    {make<draw_dci_gouraud_polytriangle>, false},
    {make<draw_preclipped_gouraud_polytriangle>, true},
    {make<draw_2d_textured_polytriangle>, true},
    {make<draw_dc_textured_polytriangle>, false},
    {make<draw_2di_textured_polytriangle>, true},
    {make<draw_dci_textured_polytriangle>, false},
    {make<draw_preclipped_textured_polytriangle>, true},
    {make<draw_2di_polyline>, true},
    {make<draw_dci_polyline>, false},
    {make<draw_preclipped_polyline>, true},
    {make<draw_2di_colorized_polyline>, true},
    {make<draw_dci_colorized_polyline>, false},
    {make<draw_preclipped_colorized_polyline>, true},
    {make<draw_2di_gouraud_polyline>, true},
    {make<draw_dci_gouraud_polyline>, false},
    {make<draw_preclipped_gouraud_polyline>, true},
    {make<draw_2di_polymarker>, true},
    {make_polygon<draw_2d_polygon, KT_Point>, true},
    {make_polygon<draw_dc_polygon, KT_Point>, false},
    {make_polygon<draw_2di_polygon, KT_DCI_Point>, true},
    {make_polygon<draw_dci_polygon, KT_DCI_Point>, false},
    {make<draw_dci_pixel>, false},
    {make<draw_dci_rgb32_image>, false},
    {make<draw_dci_index8_image>, false},
    {make<draw_dci_depth_image>, false},
    {make<get_dci_color_image>, false},
    {make<get_dci_depth_image>, false},
    {make<draw_window>, true},
    {make<clear_z_buffer>, true},
};

} // namespace

const Request_Kind& choose_request_kind(Input& input) {
    // With 42 kinds and 256 byte values, the first four are picked by 7 values each and the others
    // by 6. Adding or moving an entry changes which request a stored input makes.
    return request_kinds[input.byte() % std::size(request_kinds)];
}

} // namespace fuzz
