// Outlines: polygons to triangulate, and complex clips to rasterise into a mask.
#pragma once

#include "host/image.h"

struct KT_Polygon_Rank {
    int rank; // 0 for a convex polygon
};

KORVEL_API KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point* points);

class KORVEL_API KT_Contour_Set_Data : public KT_Counted {
public:
    using Triangle_Callback = void(const KT_Point*, const KT_Point*, const KT_Point*, void* user);

    virtual void force_projection(const KT_Vector& direction) = 0;
    virtual void triangulate(Triangle_Callback* callback, void* user) const = 0;
};

class KORVEL_API KT_Contour_Set : public KT_Holder<KT_Contour_Set_Data> {
public:
    using KT_Holder::KT_Holder;
    KT_Contour_Set() = default;
    // One closed outline.
    KT_Contour_Set(int count, const KT_Point* points, bool borrow_points);
};

// One bit for each pixel of a window; a set bit lies outside the clip and is not drawn.
class KORVEL_API Frame_Buffer_Mask : public KT_Object {
public:
    ~Frame_Buffer_Mask() override;

    void establish_configuration(int width, int height, int origin_x, int origin_y);
    void clear_and_rasterize_mask(const KT_Contour_Set& clip);

    KT_Shared_Image mask_image;
    int key = 0; // the change id of the contours last rasterised

private:
    KT_Int_XY origin_{};
};
