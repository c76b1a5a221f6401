// Outcodes. Every strip and polyline that may cross the clip rectangle comes through here.
#include "standin/observer.h"

namespace {

// The tests are negated so that NaN lies beyond both sides.
template <typename Point>
int outcode(const KT_Int_Rectangle& in, const Point& p) {
    return !(p.x >= in.xmin) * KT_LEFT + !(p.y <= in.ymax) * KT_ABOVE +
           !(p.x <= in.xmax) * KT_RIGHT + !(p.y >= in.ymin) * KT_BELOW;
}

template <typename Point>
int clip(KT_Int_Rectangle rectangle, int count, const Point* points, KT_Outcode* outcodes) {
    standin::announce("KD_Clip");
    if (!points || !outcodes) return 0;
    int in_any = 0;
    int in_all = ~0;
    for (int i = 0; i < count; ++i) {
        const int code = outcode(rectangle, points[i]);
        outcodes[i] = static_cast<KT_Outcode>(code);
        in_any |= code;
        in_all &= code;
    }
    return in_all ? 0 : in_any ? -1 : count;
}

} // namespace

int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points,
            KT_Outcode* outcodes) {
    return clip(rectangle, count, points, outcodes);
}

int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_Point_D* points,
            KT_Outcode* outcodes) {
    return clip(rectangle, count, points, outcodes);
}
