// Registers the driver's options, in the order in which the host lists them.
#include "core/options.h"

#include <limits>

namespace zbuffer {

Option_Handle_Set register_renderer_options(KT_Option_Table& table) {
    using KT_Option_Enum::Scope;
    const auto add = [&](const char* name, auto... initial) {
        return table.add(KT_Option(name, Scope::renderer, initial...));
    };
    void* const no_pointer = nullptr;

    // Those without a handle are there for clients that set them; they change nothing.
    Option_Handle_Set handles{};
    add("Margin", 0);
    handles.color_buffer = add("Color Buffer", no_pointer);
    add("Depth Buffer", no_pointer);
    add("Try MMX", true);
    handles.use_mask = add("Use Mask", false);
    add("Clip Phase", false);
    handles.enable_tiling = add("Enable Tiling", false);
    handles.merge_control_background_color = add("Merge Control Background Color", 255, 255, 255);
    handles.force_merge_control_on = add("Force Merge Control On", false);
    handles.zbuffer_write = add("ZBuffer Write", no_pointer);
    handles.zbuffer_test = add("ZBuffer Test", no_pointer);

    // The template renderer may bring a cache to share.
    handles.mask_cache = table.find("Mask Cache");
    if (!handles.mask_cache)
        handles.mask_cache = table.add(KT_Option("Mask Cache", Scope::shared, no_pointer));

    // These tell the host what the driver can do.
    add("Supports Advanced Stelvo Rendering", true);
    add("Supports Antialiased Lines", false);
    add("Supports Gooch Shader", false);
    add("Supports Shadow Mapping Shader", false);
    add("Shadow Mapping Quality", 0);
    add("Max Active Lights", std::numeric_limits<int>::max());
    add("No TIV Image Support", true);
    return handles;
}

} // namespace zbuffer
