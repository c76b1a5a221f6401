// The base of every renderer: its copy from a template, its standard actions and its options.
#include "standin/observer.h"
#include "standin/standard_drawing.h"

namespace {

// Change ids come from one counter, which may wrap.
bool is_newer(const KT_Counted& a, const KT_Counted& b) {
    return static_cast<int>(static_cast<unsigned>(a.change_id) - b.change_id) > 0;
}

} // namespace

KT_Renderer_Data::KT_Renderer_Data() : current_renderer_options(requested_renderer_options) {}

KT_Renderer_Data::KT_Renderer_Data(const KT_Renderer_Data& other)
    : KT_Counted(other), action_table(other.action_table),
      requested_option_table(other.requested_option_table),
      current_option_table(other.current_option_table),
      requested_renderer_options(other.requested_renderer_options),
      current_renderer_options(other.current_renderer_options) {
    for (Renderer_Action& action : action_table)
        if (action.object == &other) action.object = this;
}

KT_Renderer_Data::~KT_Renderer_Data() = default;

// Here options are good as they are, and a renderer has no others behind it.
void KT_Renderer_Data::optimize_current_options() {}

void KT_Renderer_Data::optimize_current_renderer_options() {}

int KT_Renderer_Data::establish_all() {
    return establish();
}

void KT_Renderer_Data::begin_picture_all() {
    begin_picture();
}

void KT_Renderer_Data::end_picture_all() {
    end_picture();
}

void KT_Renderer_Data::update_all(const KT_Int_Rectangle& area) {
    update(area);
}

void KT_Renderer_Data::set_standard_actions(bool replace) {
    standin::announce(__func__);
    for (std::size_t number = 0; number < slot::count; ++number) {
        const auto function = standin::standard_function(number);
        if (function && (replace || !action_table[number].function))
            action_table[number] = {this, function, nullptr, 1};
    }
}

void KT_Renderer_Data::update_current_options() {
    standin::announce(__func__);
    current_renderer_options = requested_renderer_options;
    // What a renderer has itself written into the current table stays until a later request.
    for (const KT_Option& requested : requested_option_table.options) {
        const KT_Option* current = current_option_table.find(requested.name);
        if (!current || is_newer(*requested.value, *current->value))
            current_option_table.add(requested);
    }
}
