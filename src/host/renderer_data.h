// The base class of every renderer, and the numbered slots through which the host drives one.
#pragma once

#include "host/options.h"
#include "host/rendition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class KT_Renderer_Data;
struct KT_Packing;

struct Renderer_Action {
    const void* object = nullptr; // the first argument of every call
    void (*function)() = nullptr;
    void* extra = nullptr;
    int enabled = 0;
};

// A slot's number, together with the argument list of its function.
template <typename Object, typename... Arguments>
struct KT_Slot {
    using Function = void(const Object*, Arguments...);

    Renderer_Action action(const Object* object, Function* function) const {
        return {object, reinterpret_cast<void (*)()>(function), nullptr, 1};
    }

    std::size_t number;
};

namespace slot {

template <typename... Arguments>
using Drawing = KT_Slot<KT_Renderer_Data, const KT_Rendition*, Arguments...>;

// A count and points, then what colours them.
template <typename Point>
using Plain = Drawing<int, const Point*>;
template <typename Point> // a colour for each triangle or segment; with the flag, one for all
using Colorized = Drawing<int, const Point*, const KT_RGB32*, bool>;
template <typename Point> // a colour for each point
using Gouraud = Drawing<int, const Point*, const KT_RGB32*>;
template <typename Point> // colours, parameters, the parameters for each point, w values, normals
using Textured = Drawing<int, const Point*, const KT_RGB32*, const KT_Parameter*, int, const float*,
                         const KT_Vector*>;
template <typename Point> // one colour, or null for the rendition's
using Polygon = Drawing<int, const Point*, const KT_RGB32*>;

// The top-left and bottom-right corners, inclusive, come first.
template <typename... Arguments>
using Rectangle = Drawing<const KT_DCI_Point*, const KT_DCI_Point*, Arguments...>;

// DC and DCI points lie inside the clip rectangle; 2D and 2DI points may lie outside it.
inline constexpr Plain<KT_Point> draw_2d_polytriangle{12}, draw_dc_polytriangle{13};
inline constexpr Plain<KT_DCI_Point> draw_2di_polytriangle{14}, draw_dci_polytriangle{15};
inline constexpr Plain<KT_Point_D> draw_preclipped_polytriangle{16};
inline constexpr Colorized<KT_Point> draw_2d_colorized_polytriangle{17};
inline constexpr Colorized<KT_Point> draw_dc_colorized_polytriangle{18};
inline constexpr Colorized<KT_DCI_Point> draw_2di_colorized_polytriangle{19};
inline constexpr Colorized<KT_DCI_Point> draw_dci_colorized_polytriangle{20};
inline constexpr Colorized<KT_Point_D> draw_preclipped_colorized_polytriangle{21};
inline constexpr Gouraud<KT_Point> draw_2d_gouraud_polytriangle{22};
inline constexpr Gouraud<KT_Point> draw_dc_gouraud_polytriangle{23};
inline constexpr Gouraud<KT_DCI_Point> draw_2di_gouraud_polytriangle{24};
inline constexpr Gouraud<KT_DCI_Point> draw_dci_gouraud_polytriangle{25};
inline constexpr Gouraud<KT_Point_D> draw_preclipped_gouraud_polytriangle{26};
inline constexpr Textured<KT_Point> draw_2d_textured_polytriangle{32};
inline constexpr Textured<KT_Point> draw_dc_textured_polytriangle{33};
inline constexpr Textured<KT_DCI_Point> draw_2di_textured_polytriangle{34};
inline constexpr Textured<KT_DCI_Point> draw_dci_textured_polytriangle{35};
inline constexpr Textured<KT_Point_D> draw_preclipped_textured_polytriangle{36};

inline constexpr Plain<KT_DCI_Point> draw_2di_polyline{39}, draw_dci_polyline{40};
inline constexpr Plain<KT_Point_D> draw_preclipped_polyline{41};
inline constexpr Colorized<KT_DCI_Point> draw_2di_colorized_polyline{44};
inline constexpr Colorized<KT_DCI_Point> draw_dci_colorized_polyline{45};
inline constexpr Colorized<KT_Point_D> draw_preclipped_colorized_polyline{46};
inline constexpr Gouraud<KT_DCI_Point> draw_2di_gouraud_polyline{49}, draw_dci_gouraud_polyline{50};
inline constexpr Gouraud<KT_Point_D> draw_preclipped_gouraud_polyline{51};

inline constexpr Plain<KT_DCI_Point> draw_2di_polymarker{64};
inline constexpr Polygon<KT_Point> draw_2d_polygon{74}, draw_dc_polygon{75};
inline constexpr Polygon<KT_DCI_Point> draw_2di_polygon{76}, draw_dci_polygon{77};
inline constexpr Drawing<const KT_DCI_Point*, const KT_RGB32*> draw_dci_pixel{89};

// The bytes from one source row to the next, then the source's top row.
inline constexpr Rectangle<int, const KT_RGB32*, int, const KT_Packing*> draw_dci_rgb32_image{99};
inline constexpr Rectangle<int, const std::uint8_t*> draw_dci_index8_image{103};
inline constexpr Rectangle<int, const std::uint16_t*> draw_dci_depth_image{109};
inline constexpr Rectangle<const KT_Image_Format*, KT_Shared_Image*> get_dci_color_image{113};
inline constexpr Rectangle<const KT_Image_Format*, KT_Shared_Image*> get_dci_depth_image{115};
inline constexpr Drawing<> draw_window{116}, clear_z_buffer{117};

// The host fills these two, and the renderer calls them.
inline constexpr KT_Slot<void, int, int, const KT_Image_Format*, KT_Shared_Image*> create_image{
    118};
inline constexpr KT_Slot<void, const KT_DCI_Point*, const KT_DCI_Point*, const KT_Shared_Image*,
                         int, int>
    show_image{119};

inline constexpr std::size_t count = 120;

} // namespace slot

class KORVEL_API KT_Renderer_Data : public KT_Counted {
public:
    KT_Renderer_Data();
    KT_Renderer_Data(const KT_Renderer_Data& other);
    ~KT_Renderer_Data() override;

    // In the order of the host's virtual table, after the destructor and `clone`. A renderer
    // supplies the pure ones; the others are the host's own, and it never calls them.
    virtual const KT_Renderer_Options& get_renderer_options() const = 0;
    virtual const KT_Renderer_Options& get_renderer_options() = 0;
    virtual void optimize_current_options();
    virtual void optimize_current_renderer_options();
    virtual const KT_Option_Table& get_option_table() const = 0;
    virtual int establish() = 0;
    virtual int establish_all();
    virtual void begin_picture() = 0;
    virtual void begin_picture_all();
    virtual void end_picture() = 0;
    virtual void end_picture_all();
    virtual void update(const KT_Int_Rectangle& area) = 0;
    virtual void update_all(const KT_Int_Rectangle& area);

    // Puts the host's standard functions into the drawing slots: all, or only the empty ones.
    void set_standard_actions(bool replace);
    // Derives the current options from the requested ones.
    void update_current_options();

    // Calls whatever the slot holds; an empty slot does nothing.
    template <typename Object, typename... Arguments>
    void call(KT_Slot<Object, Arguments...> slot,
              std::type_identity_t<Arguments>... arguments) const {
        const Renderer_Action& action = action_table[slot.number];
        if (!action.function) return;
        reinterpret_cast<typename decltype(slot)::Function*>(action.function)(
            static_cast<const Object*>(action.object), arguments...);
    }

    const KT_Renderer_Data* options_owner = this;
    std::array<Renderer_Action, slot::count> action_table{};
    KT_Option_Table requested_option_table, current_option_table;
    KT_Renderer_Options requested_renderer_options, current_renderer_options;
};

// What the host passes to a driver module's `KD_Renderer`.
struct KT_Driver_Request {
    const KT_Renderer_Data* template_renderer;
};
