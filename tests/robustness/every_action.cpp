// Builds the arguments of each slot from its type.
#include "tests/robustness/every_action.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace testing_support {
namespace {

// Builds a list of actions, each of which calls one slot of the renderer with arguments that it
// owns. The parameter types of a slot select the overload or template that adds it, and thereby
// the arrays that it is given. Points are laid out once, when the action is built, and are moved
// out of the window as far as the caller's `reach` says. The stage supplies the window, texture
// and colours that the actions rely on, and a state is entered on top of a finished stage.
constexpr KT_Int_XY origin{5, 3};
constexpr int side = 12;
// With y pointing up, the corners (6, 7) and (9, 4) span four by four pixels, both ends included,
// which matches the 16 cells of add_image().
constexpr KT_DCI_Point top_left{origin.x + 1, origin.y + 4, 100};
constexpr KT_DCI_Point bottom_right{origin.x + 4, origin.y + 1, 900};

// These lambdas capture nothing, which lets each convert to the plain function pointer in State.
constexpr State states[] = {
    {"default", [](Canvas&) {}},
    {"masked",
     [](Canvas& c) {
         c.mask_all_but({6, 13, 4, 11});
     }},
    {"shifted mask",
     [](Canvas& c) {
         c.mask_all_but({6, 13, 4, 11});
         c.window().extent.xmin = -1;
     }},
    {"merging", [](Canvas& c) { c.misc().merge_mode = Misc_Record::merge_control; }},
    {"patterned", [](Canvas& c) { c.face().pattern = 20; }},
    {"edges only",
     [](Canvas& c) { c.misc().advanced_options.flags = KT_Advanced_Options::edges_only; }},
    {"lit",
     [](Canvas& c) {
         c.colors().lighting = standin::make_light({0, 0, 1}, 0.3F, 0.6F);
     }},
    {"left to the host",
     [](Canvas& c) {
         c.line().weight = 3;
         c.face().pattern = Face_Record::user + 1;
         c.misc().interpolation_flags = Misc_Record::perspective_correct;
     }},
};

// `reach` is how far the last two of every six points stray from the window.
template <typename Point>
std::vector<Point> make_points(int count, Outline outline, double reach) {
    using Number = decltype(Point::x);
    std::vector<Point> points;
    for (int k = 0; k < count; ++k) {
        // Both stay within the window of 12: 5 and 12 have no common factor, so x runs through all
        // the columns, and y is at most 8 + 2. The first points are (0, 0), (5, 9), (10, 2) and
        // (3, 8).
        double x = k * 5 % side, y = k % 2 * (side - 4) + k % 3;
        // Point 4 strays upwards and point 5 to the right, so a zigzag needs at least five points
        // before one leaves the window.
        if (k % 6 >= 4) (k % 2 ? x : y) += reach;
        // This replaces the zigzag, stray points included: the corners are (0, 0), (11 + reach, 0)
        // and (0, 11), and only the second one strays.
        if (outline == Outline::convex) {
            // A triangle, with the other points piled on its last corner.
            x = k == 1 ? side - 1 + reach : 0;
            y = k >= 2 ? side - 1 : 0;
        }
        // The sum must fit the number type of the point, as a double too large for an int has no
        // defined conversion. Hence 1e10 is used only with the pre-clipped slots, whose points are
        // doubles.
        points.push_back({static_cast<Number>(origin.x + x), static_cast<Number>(origin.y + y),
                          static_cast<Number>(30000 - 100 * k)});
    }
    return points;
}

// Gathers the actions while holding the arrays that they copy. It may be destroyed before the
// actions run, since none of them refers back to it.
class Action_List {
public:
    Action_List(int count, Outline outline) : count_(count), outline_(outline) {
        // The fixed seed gives each list the same colours and parameters, so that pictures from
        // separate calls can be compared.
        Random random(1);
        std::ranges::generate(data_.colors, [&] { return random.color(); });
        // The first coordinate runs from 0 to 2 in quarters, so that many points lie beyond 1.
        for (KT_Parameter& parameter : data_.parameters)
            parameter = {static_cast<float>(random.between(0, 8)) / 4, 0.5F, 0};
        data_.normals.fill({0, 0.6F, 0.8F});
    }

    // Each slot has a type of its own, so they come as a pack instead of an array; the fold adds
    // them in the order given.
    template <typename... Slots>
    void add_lists(double reach, Slots... slots) {
        (add_list(reach, slots), ...);
    }

    // The image is four cells by four, with rows of 4 * sizeof(Cell) bytes. It lives on the stack
    // during the call, so drawing it needs no heap. Trailing parameters of the slot, if it has
    // any, get their zero values.
    template <typename Cell, typename... Packing>
    void add_image(slot::Rectangle<int, const Cell*, Packing...> slot) {
        add(slot, [](auto draw, const Data&) {
            std::array<Cell, 16> cells;
            std::memset(cells.data(), 200, sizeof cells);
            draw(&top_left, &bottom_right, int{4 * sizeof(Cell)}, cells.data(), Packing{}...);
        });
    }

    void add_read_back(decltype(slot::get_dci_color_image) slot) {
        // The output starts empty and stays with the action, so a second draw is handed whatever
        // the first left there. The lambda must be mutable for the slot to receive a pointer to
        // it.
        add(slot, [output = KT_Shared_Image()](auto draw, const Data&) mutable {
            const KT_Image_Format format = KT_Image_Format::native;
            draw(&top_left, &bottom_right, &format, &output);
        });
    }

    // `send` is given a function to call with the slot's own arguments.
    template <typename Slot, typename Send>
    void add(Slot slot, Send send) {
        // `data = data_` copies the arrays into the action; naming the member directly would
        // capture `this`, which dangles once the list is gone. The action is mutable because
        // `send` may be, as for a read-back.
        actions.push_back(
            {slot.number, [=, data = data_](standin::Loaded_Renderer& renderer,
                                            const KT_Rendition& rendition) mutable {
                 send([&](auto... values) { renderer.draw(slot, rendition, values...); }, data);
             }});
    }

    std::vector<Action> actions;

private:
    // The size limits `count` to 70, since slots are handed these arrays together with the count.
    // They are stored in place, so they can be passed on without an allocation.
    struct Data {
        std::array<KT_RGB32, 70> colors;
        std::array<KT_Parameter, 70> parameters;
        std::array<KT_Vector, 70> normals;
    };

    // The number of parameters after the points tells the families apart: none, colours, colours
    // with a flag, or the full textured set. The branches are resolved at compile time, because a
    // call with the wrong number of arguments would not compile.
    template <typename Point, typename... Rest>
    void add_list(double reach, slot::Drawing<int, const Point*, Rest...> slot) {
        add(slot, [count = count_, points = make_points<Point>(count_, outline_, reach)](
                      auto draw, const Data& data) {
            if constexpr (sizeof...(Rest) == 0)
                draw(count, points.data());
            else if constexpr (sizeof...(Rest) == 1)
                draw(count, points.data(), data.colors.data());
            else if constexpr (sizeof...(Rest) == 2)
                draw(count, points.data(), data.colors.data(), false);
            else
                draw(count, points.data(), data.colors.data(), data.parameters.data(), 1, nullptr,
                     data.normals.data());
        });
    }

    int count_;
    Outline outline_;
    Data data_{};
};

} // namespace

Stage::Stage(const Variant& variant) : Canvas(variant, side, side, origin) {
    set_option("Enable Tiling", true);
    establish();
    const KT_Shared_Image texels = standin::make_image(2, 2, KT_Image_Format::rgb32);
    // Fills both rows, 2 * 2 * 4 = 16 bytes, through the first row's pointer, so the second row
    // must follow it directly. The bytes fall from 255 to 120 and are all different.
    for (int k = 0; k < 16; ++k)
        texels->rows_top_down[0][k] = static_cast<std::uint8_t>(255 - 9 * k);
    colors().material = standin::make_material({.image = texels, .modulate = true});
    // An alpha of 0xC0 is neither clear nor opaque, so blending variants mix it with what is
    // stored.
    colors().color = argb(0xC0306090);
    colors().color_index = 40;
    face().depth_bias = 7;
}

std::span<const State> every_state() {
    return states;
}

std::vector<Action> every_action(int count, Outline outline) {
    using namespace slot;
    Action_List list(count, outline);
    // No point strays here, as these slots take points that already lie in the window.
    list.add_lists(0, draw_dc_polytriangle, draw_dci_polytriangle, draw_dc_colorized_polytriangle,
                   draw_dci_colorized_polytriangle, draw_dc_gouraud_polytriangle,
                   draw_dci_gouraud_polytriangle, draw_dc_textured_polytriangle,
                   draw_dci_textured_polytriangle, draw_dci_polyline, draw_dci_colorized_polyline,
                   draw_dci_gouraud_polyline, draw_dc_polygon, draw_dci_polygon);
    // Beyond the guard band.
    list.add_lists(40000, draw_2d_polytriangle, draw_2di_polytriangle,
                   draw_2d_colorized_polytriangle, draw_2di_colorized_polytriangle,
                   draw_2d_gouraud_polytriangle, draw_2di_gouraud_polytriangle,
                   draw_2d_textured_polytriangle, draw_2di_textured_polytriangle, draw_2di_polyline,
                   draw_2di_colorized_polyline, draw_2di_gouraud_polyline, draw_2di_polymarker,
                   draw_2d_polygon, draw_2di_polygon);
    // Beyond an int.
    list.add_lists(1e10, draw_preclipped_polytriangle, draw_preclipped_colorized_polytriangle,
                   draw_preclipped_gouraud_polytriangle, draw_preclipped_textured_polytriangle,
                   draw_preclipped_polyline, draw_preclipped_colorized_polyline,
                   draw_preclipped_gouraud_polyline);
    list.add(draw_dci_pixel, [](auto draw, const auto&) { draw(&top_left, nullptr); });
    list.add_image(draw_dci_rgb32_image);
    list.add_image(draw_dci_index8_image);
    list.add_image(draw_dci_depth_image);
    list.add_read_back(get_dci_color_image);
    list.add_read_back(get_dci_depth_image);
    for (const auto slot : {draw_window, clear_z_buffer})
        list.add(slot, [](auto draw, const auto&) { draw(); });
    // A member is not moved out by a plain return, which would copy every action and its arrays.
    return std::move(list.actions);
}

} // namespace testing_support
