// The host's clipping, and its standard drawing for the requests that a renderer passes back.
#pragma once

#include "host/renderer_data.h"

#include <cstdint>

// An outcode has a bit for each side of a rectangle that a point lies beyond; 0 is inside.
using KT_Outcode = std::int16_t;
inline constexpr KT_Outcode KT_LEFT = 1, KT_ABOVE = 2, KT_RIGHT = 4, KT_BELOW = 8;

// Writes each point's outcode. Answers `count` when all are 0, 0 when all share a bit, and some
// other number otherwise.
KORVEL_API int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points,
                       KT_Outcode* outcodes);
KORVEL_API int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_Point_D* points,
                       KT_Outcode* outcodes);

// Where the segment from `segment[0]` to `segment[1]` enters the rectangle, leaves it, or both
// (false when it misses). `colors` is the pair of its end colours, or null.
KORVEL_API void KD_Preclip_Head(KT_Outcode start_outcode, const KT_Int_Rectangle& rectangle,
                                const KT_Point_D* segment, KT_DCI_Point* cut,
                                const KT_RGB32* colors, KT_RGB32* cut_color);
KORVEL_API void KD_Preclip_Tail(KT_Outcode end_outcode, const KT_Int_Rectangle& rectangle,
                                const KT_Point_D* segment, KT_DCI_Point* cut,
                                const KT_RGB32* colors, KT_RGB32* cut_color);
KORVEL_API bool KD_Preclip_Ends(const KT_Outcode* outcodes, const KT_Int_Rectangle& rectangle,
                                const KT_Point_D* segment, KT_DCI_Point* cuts,
                                const KT_RGB32* colors, KT_RGB32* cut_colors);

// Cuts a triangle to a strip of at most eight points; false when nothing remains. Each array of
// vertex data that is not null is interpolated into the output that follows it.
KORVEL_API bool KD_Preclip_2D_Triangle(const KT_Renderer_Data* renderer,
                                       const KT_Rendition* rendition,
                                       const KT_Int_Rectangle& rectangle,
                                       const KT_Point_D* triangle, int& count, KT_DCI_Point* points,
                                       const KT_RGB32* colors, KT_RGB32* colors_out,
                                       const KT_Parameter* parameters, int parameter_width,
                                       KT_Parameter* parameters_out, const float* w, float* w_out,
                                       const KT_Vector* normals, KT_Vector* normals_out);

// Fills a rectangle in the window colour, through the face pattern.
KORVEL_API void KD_Span_DC_Rectangle(const KT_Renderer_Data* renderer,
                                     const KT_Rendition* rendition, int xmin, int xmax, int ymin,
                                     int ymax);

// Each of these has the argument list of its slot.
KORVEL_API slot::Plain<KT_Point>::Function KD_Standard_Draw_2D_Polytriangle,
    KD_Standard_Draw_DC_Polytriangle;
KORVEL_API slot::Plain<KT_DCI_Point>::Function KD_Standard_Draw_2DI_Polytriangle,
    KD_Standard_Draw_DCI_Polytriangle, KD_Standard_Draw_2DI_Polyline, KD_Standard_Draw_DCI_Polyline,
    KD_Standard_Draw_2DI_Polymarker;
KORVEL_API slot::Colorized<KT_Point>::Function KD_Standard_Draw_2D_Colorized_Polytriangle,
    KD_Standard_Draw_DC_Colorized_Polytriangle;
KORVEL_API slot::Colorized<KT_DCI_Point>::Function KD_Standard_Draw_2DI_Colorized_Polytriangle,
    KD_Standard_Draw_DCI_Colorized_Polytriangle, KD_Standard_Draw_2DI_Colorized_Polyline,
    KD_Standard_Draw_DCI_Colorized_Polyline;
KORVEL_API slot::Gouraud<KT_Point>::Function KD_Standard_Draw_2D_Gouraud_Polytriangle,
    KD_Standard_Draw_DC_Gouraud_Polytriangle;
KORVEL_API slot::Gouraud<KT_DCI_Point>::Function KD_Standard_Draw_2DI_Gouraud_Polytriangle,
    KD_Standard_Draw_DCI_Gouraud_Polytriangle, KD_Standard_Draw_2DI_Gouraud_Polyline,
    KD_Standard_Draw_DCI_Gouraud_Polyline;
KORVEL_API slot::Textured<KT_Point>::Function KD_Standard_Draw_2D_Textured_Polytriangle,
    KD_Standard_Draw_DC_Textured_Polytriangle;
KORVEL_API slot::Textured<KT_DCI_Point>::Function KD_Standard_Draw_2DI_Textured_Polytriangle,
    KD_Standard_Draw_DCI_Textured_Polytriangle;
KORVEL_API slot::Polygon<KT_Point>::Function KD_Standard_Draw_2D_Polygon,
    KD_Standard_Draw_DC_Polygon;
KORVEL_API slot::Polygon<KT_DCI_Point>::Function KD_Standard_Draw_2DI_Polygon,
    KD_Standard_Draw_DCI_Polygon;
KORVEL_API decltype(slot::draw_dci_rgb32_image)::Function KD_Standard_Draw_DCI_RGB32_Image;
KORVEL_API decltype(slot::draw_dci_index8_image)::Function KD_Standard_Draw_DCI_Index8_Image;
