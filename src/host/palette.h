// The palette of a mapped colour system, and the colour cube inside it.
#pragma once

#include "host/counted.h"

struct KORVEL_API KT_Color_Cube {
    KT_Color_Cube(const KT_Int_RGB& levels, float gamma, int first_index);

    int base_index;                // the index of levels (0, 0, 0)
    int step_r, step_g, step_b;    // the index distance of one level
    int scale_r, scale_g, scale_b; // the number of levels less one
};

class KORVEL_API KT_Palette : public KT_Counted {
public:
    // Any index is safe: one beyond the palette is black.
    virtual KT_RGB32 color(int index) const = 0;
    virtual int closest_match(KT_RGB32 color, bool exact) const = 0;
    // Null when the palette has no cube.
    virtual const KT_Color_Cube* color_cube() const = 0;
};
