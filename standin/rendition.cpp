// Renditions and their records.
#include "host/rendition.h"

#include "standin/heap.h"
#include "standin/observer.h"

using standin::announce;
using standin::make;

// Builds renditions out of six separately held records and changes them through `unique()`. A
// setter calls it first on the rendition's data and then on the one record that it changes, and
// only then writes. Each `clone` copies an object as its own type, for code that knows it only as
// a `KT_Counted`.
KT_Counted* Window_Record::clone() const {
    return new Window_Record(*this);
}

KT_Counted* Color_Record::clone() const {
    return new Color_Record(*this);
}

KT_Counted* Line_Record::clone() const {
    return new Line_Record(*this);
}

KT_Counted* Face_Record::clone() const {
    return new Face_Record(*this);
}

KT_Counted* Marker_Record::clone() const {
    return new Marker_Record(*this);
}

KT_Counted* Misc_Record::clone() const {
    return new Misc_Record(*this);
}

KT_Counted* Rendition_Data::clone() const {
    return new Rendition_Data(*this);
}

// Fills in all six records at once, because the other methods follow these holders without looking
// for null.
KT_Rendition::KT_Rendition() : KT_Holder(make<Rendition_Data>()) {
    Rendition_Data& data = *get();
    data.window = make<Window_Record>();
    data.color = make<Color_Record>();
    data.line = make<Line_Record>();
    data.face = make<Face_Record>();
    data.marker = make<Marker_Record>();
    data.misc = make<Misc_Record>();
}

void KT_Rendition::set_color(KT_RGB32 color, bool /*notify*/) {
    announce(__func__);
    // Both calls are needed: the data and its colour record are held separately, so having one to
    // oneself says nothing about the other.
    unique().color.unique().color = color;
}

void KT_Rendition::set_advanced_options(const KT_Advanced_Options& options, bool /*notify*/) {
    announce(__func__);
    unique().misc.unique().advanced_options = options;
}

// Replaces the clip rectangle outright; it is not intersected with the one before.
void KT_Rendition::set_hard_clip_unrestricted(const KT_Int_Rectangle& rectangle, bool /*notify*/) {
    announce(__func__);
    unique().window.unique().clip_rect = rectangle;
}

// A renderer rasterises it at the window's origin, so it is in device coordinates, like the clip.
KT_Contour_Set KT_Rendition::shifted_complex_clip() const {
    announce(__func__);
    return get()->window->complex_clip;
}
