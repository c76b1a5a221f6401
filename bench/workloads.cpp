// Lists the workloads. Nothing is generated or loaded until a side is run.
#include "bench/workloads.h"

#include "bench/driver_pass.h"
#include "bench/peer_pass.h"

namespace bench {
namespace {

// Pairs a value with the piece of text that it adds to a row's name. A shading's piece starts with
// an underscore and a twist's does not, so that they join as "mesh_16" + "_gouraud" or "masked" +
// "_gouraud".
template <typename Value>
struct Named {
    std::string name;
    Value value;
};

using Scene_Maker = std::function<Scene()>;

// Gives both modules the same set_up, so that the module is all that differs between the two
// sides. The lambdas copy set_up, because the workload outlives this call. The yardstick stays
// empty until against() fills it in.
Workload on_both_modules(const std::string& name, auto set_up) {
    return {name,
            "",
            {{"ours", Column::ours, [=] { return set_up(ZBUFFER_MODULE); }},
             {"baseline", Column::baseline, [=] { return set_up(ZBUFFER_BASELINE_MODULE); }}}};
}

// The scene is called inside the lambda, so each side makes its own when it is set up, and listing
// the workloads costs nothing. The copy capture also copies the maker behind the reference, which
// may be a temporary of the caller.
Workload drawing(const std::string& name, const Scene_Maker& scene, Shading shading, Twist twist) {
    return on_both_modules(
        name, [=](const char* module) { return driver_pass(module, scene(), shading, twist); });
}

Workload against_peer(const std::string& name, const Scene_Maker& scene, Shading shading) {
    Workload workload = drawing(name, scene, shading, Twist::none);
    // This is not a template, so the compiler still checks the branch when has_peer is false:
    // peer_pass must be declared in either case.
    if constexpr (has_peer) {
        workload.sides.push_back(
            {"peer", Column::peer, [=] { return peer_pass(scene(), shading); }});
        // The peer's flat shading is not always its fastest.
        if (shading == Shading::colorized)
            workload.sides.push_back({"peer_smooth", Column::peer,
                                      [=] { return peer_pass(scene(), Shading::gouraud); }});
    }
    return workload;
}

// Adds the side that the others are measured against. Its set_up takes no argument, unlike that of
// on_both_modules, as the yardstick runs on one module only.
Workload against(Workload workload, const std::string& yardstick, auto set_up) {
    workload.yardstick = yardstick;
    workload.sides.push_back({"yardstick", Column::yardstick, set_up});
    return workload;
}

// The yardstick is our own module with the same shading but no twist, so the gap between the two
// columns is the price of the twist or of the uncut scene.
Workload against_solid_fill(Workload workload, const Scene_Maker& scene, Shading shading) {
    return against(std::move(workload), "solid RGB fill",
                   [=] { return driver_pass(ZBUFFER_MODULE, scene(), shading); });
}

// The function's name is only the label of the yardstick; the block alone tells memory_pass what
// to do.
Workload against_memory(const std::string& name, Block block, const std::string& function) {
    return against(
        on_both_modules(name, [=](const char* module) { return block_pass(module, block); }),
        function, [=] { return memory_pass(ZBUFFER_MODULE, block); });
}

} // namespace

std::vector<Workload> all_workloads() {
    const Named<Shading> colorized{"_colorized", Shading::colorized},
        gouraud{"_gouraud", Shading::gouraud}, blended{"_blended", Shading::blended},
        textured{"_textured", Shading::textured};
    const Named<Twist> twists[] = {{"mapped", Twist::mapped},
                                   {"masked", Twist::masked},
                                   {"pattern", Twist::pattern},
                                   {"user_pattern", Twist::user_pattern},
                                   {"float", Twist::float_points}};
    std::vector<Workload> all;

    for (const int cell : {4, 16, 128})
        for (const auto& [suffix, shading] : {colorized, gouraud, blended, textured})
            all.push_back(against_peer("mesh_" + std::to_string(cell) + suffix,
                                       std::bind_front(mesh, cell), shading));
    // Either kind of line comes to a little over a million pixels.
    for (const int step : {16, 256})
        for (const auto& [suffix, shading] : {colorized, gouraud})
            all.push_back(against_peer("lines_" + std::to_string(step) + suffix,
                                       std::bind_front(polylines, 64000 / step, step), shading));
    all.push_back(against_peer("solid_whole", std::bind_front(torus, 1), Shading::gouraud));
    all.push_back(against_peer("solid_zoomed", std::bind_front(torus, 4), Shading::gouraud));

    const Scene_Maker mesh_16 = std::bind_front(mesh, 16);
    // Five twists in two shadings give ten rows, each measured against the same mesh in the same
    // shading.
    for (const auto& [name, twist] : twists)
        for (const auto& [suffix, shading] : {colorized, gouraud})
            all.push_back(against_solid_fill(drawing(name + suffix, mesh_16, shading, twist),
                                             mesh_16, shading));
    // Only the yardstick gets the triangles after cut_to_window. The measured sides get them
    // whole, so their time includes what the module does about the parts outside.
    const Scene_Maker visible_parts = [] { return cut_to_window(crossing_triangles()); };
    for (const auto& [suffix, shading] : {colorized, gouraud, textured})
        all.push_back(against_solid_fill(
            drawing("crossing" + suffix, crossing_triangles, shading, Twist::none), visible_parts,
            shading));

    all.push_back(against_memory("image_copy", Block::image, "memcpy"));
    all.push_back(against_memory("image_indexed", Block::indexed_image, "memcpy"));
    all.push_back(against_memory("image_of_depths", Block::depth_image, "memcpy"));
    all.push_back(against_memory("image_depth_tested", Block::tested_image, "memcpy"));
    all.push_back(against_memory("image_blended", Block::blended_image, "memcpy"));
    all.push_back(against_memory("window_fill", Block::window_fill, "memset"));
    all.push_back(against_memory("depth_clear", Block::depth_clear, "memset"));
    return all;
}

} // namespace bench
