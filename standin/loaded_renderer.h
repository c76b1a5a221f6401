// Loads a driver module and drives one renderer of it, as the host would.
#pragma once

#include "host/renderer_data.h"

#include <filesystem>
#include <functional>
#include <type_traits>

namespace standin {

struct Settings {
    int width = 0;
    int height = 0;
    bool depth = true;
    bool mapped = false;
    bool blending = false;
    KT_Int_XY origin{};
};

// The arguments of the host's show-image action.
struct Shown_Area {
    KT_DCI_Point top_left, bottom_right;
    KT_Shared_Image image;
    int x, y;
};

class KORVEL_API Loaded_Renderer {
public:
    // Creates the renderer and establishes it. Throws std::runtime_error, naming the path, when the
    // file cannot be loaded, has no `KD_Renderer` or gives no renderer. Without a template, it is
    // copied from a blank one.
    Loaded_Renderer(const std::filesystem::path& module, const Settings& settings,
                    const KT_Renderer_Data* template_renderer = nullptr);
    Loaded_Renderer(const Loaded_Renderer&) = delete;
    Loaded_Renderer& operator=(const Loaded_Renderer&) = delete;
    ~Loaded_Renderer();

    // Sets a named option on the requested table; it takes effect at the next establish.
    template <typename Value>
    void set_option(const KT_String& name, Value value) {
        data().requested_option_table.find(name)->set(KT_Option_Value(value));
    }

    // Derives the current options from the requested ones and establishes the renderer.
    void establish();
    void establish(const Settings& settings);

    // Call the setters that the renderer publishes as "ZBuffer Test" and "ZBuffer Write".
    void set_depth_test(int mode);
    void set_depth_write(std::uint8_t flag);

    // A rendition with the defaults, whose extent and clip rectangle are the whole window.
    KT_Rendition rendition() const;

    template <typename... Arguments>
    void draw(slot::Drawing<Arguments...> slot, const KT_Rendition& rendition,
              std::type_identity_t<Arguments>... arguments) {
        data().call(slot, &rendition, arguments...);
    }

    KT_Renderer_Data& data() const { return *renderer_.get(); }

    // The host's two actions. The first starts as `standin::make_image`, the second as nothing.
    std::function<KT_Shared_Image(int width, int height, KT_Image_Format format)> create_image;
    std::function<void(const Shown_Area&)> show_image;

private:
    KT_Holder<KT_Renderer_Data> renderer_;
};

} // namespace standin
