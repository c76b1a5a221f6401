// The actions on whole buffers: fill, clear, load and read back. No mask or depth test applies.
#pragma once

#include "core/image_request.h"

namespace zbuffer {

struct Read_Back_Request {
    const KT_DCI_Point* top_left;
    const KT_DCI_Point* bottom_right;
    const KT_Image_Format* format;
    KT_Shared_Image* output; // may hold an image to reuse
};

void draw_window(Software_Z_Buffer& renderer, const KT_Rendition& rendition);
void clear_z_buffer(Software_Z_Buffer& renderer, const KT_Rendition& rendition);
void draw_dci_depth_image(Software_Z_Buffer& renderer, const Image_Request& request);
void get_dci_color_image(Software_Z_Buffer& renderer, const Read_Back_Request& request);
void get_dci_depth_image(Software_Z_Buffer& renderer, const Read_Back_Request& request);

} // namespace zbuffer
