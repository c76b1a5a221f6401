// Loads a driver module and drives one renderer of it, as the host would.
#include "standin/loaded_renderer.h"

#include "standin/module.h"
#include "standin/standin.h"
#include "standin/window.h"

#include <stdexcept>

namespace standin {
namespace {

// Obtains a renderer from a module's entry point and keeps it for its own lifetime. The
// constructor passes a template in, installs two actions that lead back to the `create_image` and
// `show_image` members, and establishes the renderer. Settings go into the requested options, from
// which `establish` derives the current ones. The depth setters are found by name among the
// current options, as function addresses.
void create_image_action(const void* owner, int width, int height, const KT_Image_Format* format,
                         KT_Shared_Image* image) {
    const auto& create = static_cast<const Loaded_Renderer*>(owner)->create_image;
    *image = create ? create(width, height, *format) : KT_Shared_Image();
}

void show_image_action(const void* owner, const KT_DCI_Point* top_left,
                       const KT_DCI_Point* bottom_right, const KT_Shared_Image* image, int x,
                       int y) {
    // Looked up at each call, so the member may be replaced at any time; while it is empty,
    // nothing is shown.
    const auto& show = static_cast<const Loaded_Renderer*>(owner)->show_image;
    if (show) show({*top_left, *bottom_right, *image, x, y});
}

// Stands in as the template when the caller gives none. It can be read but not cloned, as `clone`
// answers null.
struct Blank_Renderer final : KT_Renderer_Data {
    KT_Counted* clone() const override { return nullptr; }
    const KT_Renderer_Options& get_renderer_options() const override {
        return current_renderer_options;
    }
    const KT_Renderer_Options& get_renderer_options() override { return current_renderer_options; }
    const KT_Option_Table& get_option_table() const override { return current_option_table; }
    int establish() override { return 0; }
    void begin_picture() override {}
    void end_picture() override {}
    void update(const KT_Int_Rectangle&) override {}
};

// `Argument` must be exactly the parameter type of the renderer's function, because the cast from
// a bare address checks nothing.
template <typename Argument>
void call_setter(KT_Renderer_Data& renderer, const KT_String& name, Argument argument) {
    const KT_Option* option = renderer.current_option_table.find(name);
    // The datum points to a variable that holds the function's address, hence the second
    // dereference.
    void* address = option ? *static_cast<void* const*>(option->value->datum) : nullptr;
    if (!address) throw std::runtime_error("the renderer publishes no \"" + name + "\" setter");
    reinterpret_cast<void (*)(KT_Renderer_Data*, Argument)>(address)(&renderer, argument);
}

} // namespace

Loaded_Renderer::Loaded_Renderer(const std::filesystem::path& module, const Settings& settings,
                                 const KT_Renderer_Data* template_renderer)
    : create_image(make_image) {
    // Lives only until the constructor returns, and the request merely points to it.
    const Blank_Renderer blank;
    const KT_Driver_Request request{template_renderer ? template_renderer : &blank};
    renderer_ = KT_Holder(load_module(module)(&request));
    if (!renderer_) throw std::runtime_error(module.string() + " gave no renderer");
    auto& actions = data().action_table;
    // Both actions keep `this` as their owner, so the object has to stay at its address while the
    // renderer can call them.
    actions[slot::create_image.number] = slot::create_image.action(this, create_image_action);
    actions[slot::show_image.number] = slot::show_image.action(this, show_image_action);
    establish(settings);
}

Loaded_Renderer::~Loaded_Renderer() = default;

// The current options are derived first, so that the renderer establishes itself with what was
// last requested.
void Loaded_Renderer::establish() {
    data().update_current_options();
    data().establish();
}

void Loaded_Renderer::establish(const Settings& settings) {
    KT_Renderer_Options& options = data().requested_renderer_options;
    options.set_window_size({settings.width, settings.height});
    options.set_window_origin(settings.origin);
    options.set_buffer_depth(settings.depth ? 16 : 0);
    options.set_color_system(settings.mapped ? 0 : KT_DIRECT_RGB);
    options.set_alpha_blending(settings.blending);
    establish();
}

void Loaded_Renderer::set_depth_test(int mode) {
    // The type is spelled out because `&mode` alone would deduce `int*`. The pointer is good only
    // during the call.
    call_setter<const int*>(data(), "ZBuffer Test", &mode);
}

void Loaded_Renderer::set_depth_write(std::uint8_t flag) {
    call_setter<std::uint8_t>(data(), "ZBuffer Write", flag);
}

// The window is read at the call; after establishing another size, take a new rendition.
KT_Rendition Loaded_Renderer::rendition() const {
    KT_Rendition whole;
    Window_Record& window = whole.unique().window.unique();
    window.extent = window.clip_rect = window_of(data());
    return whole;
}

} // namespace standin
