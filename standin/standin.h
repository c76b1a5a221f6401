// What the stand-in offers an application beyond the host's own interface.
#pragma once

#include "host/drawing.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace standin {

// An image whose rows have no padding. Like every image of the stand-in, it is allocated without
// a spare byte and its top row starts at a multiple of 8.
KORVEL_API KT_Shared_Image make_image(int width, int height, KT_Image_Format format);

KORVEL_API KT_Holder<KT_Palette> make_palette(std::span<const KT_RGB32> colors,
                                              const std::optional<KT_Color_Cube>& cube);
// 16 greys from black to white, then a cube of 6 x 6 x 6 (base 16, steps 36, 6 and 1).
KORVEL_API KT_Holder<KT_Palette> default_palette();

struct Texture {
    KT_Shared_Image image;
    bool modulate = false;
    int wrap_u = Texture_Definition::wrap_repeat;
    int wrap_v = Texture_Definition::wrap_repeat;
    bool requires_host = false;
};
KORVEL_API KT_Holder<KT_Material_Data> make_material(const Texture& texture);

// One distant light, for `Color_Record::lighting`. With d = max(0, normal . direction), a channel
// is lit by colour / 255 * (ambient + diffuse * d) + material_vector * d * d.
KORVEL_API KT_Holder<KT_Counted> make_light(KT_Vector direction, float ambient, float diffuse);

// Row by row; a point is the row vector (x, y, z, 1) on the left of it.
KORVEL_API KT_Matrix make_matrix(const std::array<double, 16>& elements, KT_Precision precision);

// The objects and blocks now on the host's heap.
KORVEL_API long live_allocations();

// A call of a `KD_Standard_Draw_*` function. What its argument list lacks keeps its default.
struct Standard_Request {
    std::size_t slot = 0; // the number of the slot whose standard function it is
    const KT_Renderer_Data* renderer = nullptr;
    const KT_Rendition* rendition = nullptr;
    int count = 0;
    const void* points = nullptr; // of an image, the pixels
    const KT_RGB32* colors = nullptr;
    bool single = false;
    const KT_Parameter* parameters = nullptr;
    int parameter_width = 0;
    const float* w = nullptr;
    const KT_Vector* normals = nullptr;
};

// Watches the host for as long as it lives. There is one at a time, for all threads.
class KORVEL_API Observer {
public:
    Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    virtual ~Observer();

    // True takes the request over, and the stand-in draws nothing.
    virtual bool standard_draw(const Standard_Request& request);
    virtual bool span_rectangle(const KT_Int_Rectangle& rectangle);
    // Told the unqualified name of every other host operation that a renderer calls, before it
    // acts; options and plain accessors are left out. It may throw, as the host itself might.
    virtual void host_call(std::string_view name);
    // Shown the red, green and blue light that a material has just computed, and may change it.
    virtual void vertex_lit(const KT_Rendition& rendition, std::span<float, 3> light);
    // False makes an allocation on the host's heap fail.
    virtual bool allow_allocation(std::size_t size) noexcept;

private:
    Observer* previous_; // watches again when this one ends
};

} // namespace standin
