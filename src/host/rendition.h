// The drawing state that comes with every request: a tree of records, shared until one is changed.
#pragma once

#include "host/contours.h"
#include "host/material.h"
#include "host/matrix.h"

#include <cstdint>

struct KORVEL_API Window_Record final : KT_Counted {
    KT_Counted* clone() const override;

    KT_Int_Rectangle extent{};
    KT_Matrix transform;
    KT_Int_Rectangle clip_rect{};
    KT_Contour_Set complex_clip; // empty for none
    bool depth_enable = true;
};

struct KORVEL_API Color_Record final : KT_Counted {
    KT_Counted* clone() const override;

    // Of an index only the low byte counts.
    KT_RGB32 color{0, 0, 0, 255};
    int color_index = 0;
    KT_RGB32 contrast_color{255, 255, 255, 255}; // behind an opaque fill pattern
    int contrast_index = 0;
    KT_RGB32 window_color{255, 255, 255, 255};
    int window_index = 0;
    KT_Holder<KT_Material_Data> material;
    KT_Holder<KT_Material_Data> alternate_material;
    KT_Holder<KT_Counted> lighting; // the lights; empty when faces are not lit
};

struct KORVEL_API Line_Record final : KT_Counted {
    KT_Counted* clone() const override;

    int pattern = 0; // 0 is solid
    int weight = 1;
};

// Bit 0 of a byte is its leftmost column; a set bit is background.
struct User_Pattern {
    const std::uint8_t* bits;
    int width, height;
    int stride; // bytes from one row to the next
};

struct KORVEL_API Face_Record final : KT_Counted {
    // Values below `user` index the built-in table; those above it only the host can draw.
    static constexpr int empty = 0, solid = 64, user = 74;

    KT_Counted* clone() const override;

    int pattern = solid;
    const User_Pattern* user_pattern = nullptr;
    int depth_bias = 0;
};

struct KORVEL_API Marker_Record final : KT_Counted {
    KT_Counted* clone() const override;

    int symbol = 0; // 0 is a single pixel
};

struct KT_Advanced_Options {
    static constexpr int ignore_image_alpha = 0x04, transparency = 0x08, edges_only = 0x20;

    int flags = 0;
};

struct KORVEL_API Misc_Record final : KT_Counted {
    static constexpr int merge_control = 20;                     // a merge_mode
    static constexpr int opaque_pattern = 1, invert_pattern = 2; // pattern_flags
    static constexpr int perspective_correct = 1;                // interpolation_flags
    static constexpr int per_pixel_lighting = 3;                 // a lighting_mode

    KT_Counted* clone() const override;

    int pattern_origin_x = 0, pattern_origin_y = 0; // in buffer coordinates
    int merge_mode = 0;
    int pattern_flags = 0;
    int interpolation_flags = 0;
    int lighting_mode = 0;
    KT_Advanced_Options advanced_options;
};

// None of the records is ever empty.
struct KORVEL_API Rendition_Data final : KT_Counted {
    KT_Counted* clone() const override;

    KT_Holder<Window_Record> window;
    KT_Holder<Color_Record> color;
    KT_Holder<Line_Record> line;
    KT_Holder<Face_Record> face;
    KT_Holder<Marker_Record> marker;
    KT_Holder<Misc_Record> misc;
};

// Changing a copy leaves the original alone: `copy.unique().face.unique().depth_bias = 1`.
class KORVEL_API KT_Rendition : public KT_Holder<Rendition_Data> {
public:
    // Every record has its defaults.
    KT_Rendition();

    void set_color(KT_RGB32 color, bool notify);
    void set_advanced_options(const KT_Advanced_Options& options, bool notify);
    void set_hard_clip_unrestricted(const KT_Int_Rectangle& rectangle, bool notify);

    // The complex clip of a window whose extent starts below zero, for a mask that is rasterised
    // at the window's origin.
    KT_Contour_Set shifted_complex_clip() const;
};
