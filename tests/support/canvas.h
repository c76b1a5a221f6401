// The fixture of every test of an action: a loaded renderer, a rendition, and a view of the pixels.
#pragma once

#include "standin/loaded_renderer.h"
#include "standin/standin.h"

#include <bit>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The module that ships, and a twin of it that never uses AVX2.
inline constexpr const char* module_path = ZBUFFER_MODULE;
inline constexpr const char* baseline_module_path = ZBUFFER_BASELINE_MODULE;

struct Variant {
    std::string_view name;
    bool depth, mapped, blending;

    bool operator==(const Variant&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Variant& v) { return out << v.name; }
};

inline constexpr Variant rgb_blend{"rgb_blend", false, false, true};
inline constexpr Variant rgb{"rgb", false, false, false};
inline constexpr Variant mapped{"mapped", false, true, false};
inline constexpr Variant rgb_blend_z{"rgb_blend_z", true, false, true};
inline constexpr Variant rgb_z{"rgb_z", true, false, false};
inline constexpr Variant mapped_z{"mapped_z", true, true, false};
inline constexpr Variant mapped_alpha_z{"mapped_alpha_z", true, true, true}; // differs in textures
inline constexpr Variant all_variants[] = {rgb_blend, rgb, mapped, rgb_blend_z, rgb_z, mapped_z};

// A colour from its pixel word, 0xAARRGGBB.
constexpr KT_RGB32 argb(std::uint32_t word) {
    return std::bit_cast<KT_RGB32>(word);
}

// The same numbers for a seed on every platform, which the standard distributions do not promise.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}

    std::uint32_t word() { return static_cast<std::uint32_t>(engine_()); }
    int between(int low, int high) { return low + static_cast<int>(word() % (high - low + 1U)); }
    bool one_in(int n) { return between(1, n) == 1; }
    KT_RGB32 color() { return argb(word()); }
    KT_DCI_Point point(const KT_Int_Rectangle& in) {
        return {between(in.xmin, in.xmax), between(in.ymin, in.ymax), between(0, 65535)};
    }

private:
    std::mt19937 engine_;
};

// Both buffers, bottom row first. `depths` is empty without a depth buffer.
struct Snapshot {
    std::vector<std::uint32_t> colors, depths;

    bool operator==(const Snapshot&) const = default;
};

// Starts with every pixel 0 and every depth 0xFFFF. Pixels are named in buffer coordinates.
class Canvas : public standin::Loaded_Renderer {
public:
    Canvas(const Variant& variant, int width, int height, KT_Int_XY origin = {},
           const char* module = module_path, const KT_Renderer_Data* template_renderer = nullptr);

    // Draws with `state`.
    template <typename... Arguments>
    void draw(slot::Drawing<Arguments...> slot, std::type_identity_t<Arguments>... arguments) {
        Loaded_Renderer::draw(slot, state, arguments...);
    }

    Window_Record& window() { return state.unique().window.unique(); }
    Color_Record& colors() { return state.unique().color.unique(); }
    Line_Record& line() { return state.unique().line.unique(); }
    Face_Record& face() { return state.unique().face.unique(); }
    Misc_Record& misc() { return state.unique().misc.unique(); }

    // Turns "Use Mask" on and sets a complex clip that shows just these device pixels.
    void mask_all_but(const KT_Int_Rectangle& visible);

    void fill(std::uint32_t color, std::uint16_t depth = 0xFFFF);
    std::uint32_t pixel(int column, int row) const; // a colour word or a palette index
    std::uint32_t depth(int column, int row) const;
    Snapshot snapshot() const;
    std::uint64_t checksum() const;

    // The colour buffer as text, top row first: '.' for 0, '#' for a value that is not in `legend`.
    using Picture = std::vector<std::string>;
    Picture picture(const std::map<std::uint32_t, char>& legend = {}) const;

    KT_Rendition state;
    KT_Shared_Image color_buffer, depth_buffer; // the latest that the renderer had the host create
};

// Takes over and keeps every request that the renderer passes back to the host.
struct Host_Spy : standin::Observer {
    struct Request : standin::Standard_Request {
        KT_RGB32 first_color; // `colors` may point into the renderer's stack
    };

    bool standard_draw(const standin::Standard_Request& request) override {
        requests.push_back({request, request.colors ? *request.colors : KT_RGB32{}});
        return true;
    }

    std::vector<Request> requests;
};

} // namespace testing_support
