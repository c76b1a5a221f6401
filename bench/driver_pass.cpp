// Turns a workload into calls of the module's actions.
#include "bench/driver_pass.h"

#include "standin/loaded_renderer.h"
#include "standin/standin.h"

#include <cstring>

namespace bench {
namespace {

// A renderer with both buffers, and the rendition that a pass draws with.
class Driver_Pass : public Pass {
public:
    // The order here matters. The renderer starts with a 1 x 1 window, gets its `create_image`
    // hook, and only then learns the real size from `establish`, so the hook sees both full-size
    // buffers being made. The hook holds `this`, which stays valid because a Pass cannot be
    // copied.
    Driver_Pass(const char* module, bool mapped, bool blending)
        : renderer_(module, {.width = 1, .height = 1}) {
        // The window changes size now, so that both buffers are created where we can see them.
        renderer_.create_image = [this](int columns, int rows, KT_Image_Format format) {
            // The conditional picks the member to assign: a `depth16` image goes to
            // `depth_buffer_`, any other format to `color_buffer_`. The renderer is handed what
            // was just stored, so `clear` and `depths` work on the image it draws into.
            return (format == KT_Image_Format::depth16 ? depth_buffer_ : color_buffer_) =
                       standin::make_image(columns, rows, format);
        };
        renderer_.establish({width, height, true, mapped, blending});
        // Taken after `establish`. The derived constructors then adjust `state_`, so that no
        // set-up is left for the timed `draw`.
        state_ = renderer_.rendition();
    }

    void clear() override {
        // Filling by bytes is enough for 16-bit depths too: two bytes of 0xFF make 0xFFFF, which
        // is `cleared_depth`.
        fill(*color_buffer_, 0);
        fill(*depth_buffer_, 0xFF);
    }

    Depths depths() const override {
        Depths depths(width * height);
        // Copied row by row through `rows`, because Depths is packed and starts at the bottom,
        // while the buffer starts at the top and has a pitch of its own.
        for (int row = 0; row < height; ++row)
            std::memcpy(&depths[row * width], depth_buffer_->rows[row], width * sizeof depths[0]);
        return depths;
    }

protected:
    // One `memset` from the top row covers the whole image, so the rows must follow each other in
    // memory, `pitch` bytes apart.
    static void fill(const Image_Data& image, int byte) {
        std::memset(image.rows_top_down[0], byte, image.pitch * image.height);
    }

    standin::Loaded_Renderer renderer_;
    KT_Rendition state_;
    KT_Shared_Image color_buffer_, depth_buffer_;
};

// Everything goes through the 2DI slots, and float points through the 2D ones: like the peer, the
// driver has to find out for itself that a primitive lies inside the window.
class Scene_Pass final : public Driver_Pass {
public:
    Scene_Pass(const char* module, const Scene& scene, Shading shading, Twist twist)
        : Driver_Pass(module, twist == Twist::mapped, shading == Shading::blended),
          primitive_(scene.primitive), count_(scene.points_per_call), shading_(shading) {
        // The indices are resolved here, outside the timing. The three vectors stay parallel, and
        // a vertex that several primitives share is repeated, so each call can take a plain run of
        // `count_` elements.
        for (const std::uint32_t index : scene.indices) {
            points_.push_back(scene.vertices[index].point);
            colors_.push_back(color_of(scene.vertices[index], shading));
            parameters_.push_back(scene.vertices[index].parameter);
        }
        if (shading == Shading::textured)
            state_.unique().color.unique().material =
                standin::make_material({.image = texture(), .modulate = true});
        // Must come after the loop above, since the `float_points` case converts what is in
        // `points_`.
        apply(twist);
    }

    void draw() override {
        // One call for each `count_` points: the 210,000 indices of the torus, at 3 a call, make
        // 70,000 calls. The number of points has to be a multiple of `count_`, or the last call
        // would read past the end of the vectors.
        for (std::size_t first = 0; first < points_.size(); first += count_) {
            if (primitive_ == Primitive::polyline)
                shade(slot::draw_2di_colorized_polyline, slot::draw_2di_gouraud_polyline, points_,
                      first);
            else if (!float_points_.empty())
                shade(slot::draw_2d_colorized_polytriangle, slot::draw_2d_gouraud_polytriangle,
                      float_points_, first);
            else if (shading_ == Shading::textured)
                renderer_.draw(slot::draw_2di_textured_polytriangle, state_, count_,
                               &points_[first], &colors_[first], &parameters_[first], 1, nullptr,
                               nullptr);
            else
                shade(slot::draw_2di_colorized_polytriangle, slot::draw_2di_gouraud_polytriangle,
                      points_, first);
        }
    }

private:
    // `Point` is deduced from both slots and from the vector, so integer points cannot be paired
    // with a float slot by mistake. Blended shading takes the Gouraud slot too: what sets it apart
    // is the flag given to `establish` and the alpha of 128 from `color_of`.
    template <typename Point>
    void shade(slot::Colorized<Point> colorized, slot::Gouraud<Point> gouraud,
               const std::vector<Point>& points, std::size_t first) {
        if (shading_ == Shading::colorized)
            renderer_.draw(colorized, state_, count_, &points[first], &colors_[first], false);
        else
            renderer_.draw(gouraud, state_, count_, &points[first], &colors_[first]);
    }

    void apply(Twist twist) {
        // Nine tenths of the window.
        static constexpr KT_Point octagon[] = {{320, 0, 0},    {1600, 0, 0},    {1920, 320, 0},
                                               {1920, 760, 0}, {1600, 1080, 0}, {320, 1080, 0},
                                               {0, 760, 0},    {0, 320, 0}};
        // Half of the pixels, with a width that is no multiple of a byte.
        static constexpr std::uint8_t bits[] = {0x3F, 0x00, 0xFC, 0x00, 0xF0, 0x03,
                                                0xC0, 0x0F, 0x03, 0x0F, 0x0F, 0x0C};
        // Static, because the face record keeps a pointer to it long after `apply` has returned.
        static constexpr User_Pattern stripes{bits, 12, 6, 2};

        Face_Record& face = state_.unique().face.unique();
        switch (twist) {
        // A mapped window needs nothing more here, as the constructor has already passed it to
        // `establish`.
        case Twist::none:
        case Twist::mapped: break;
        // The option is set before the window is established again. The octagon cuts four corners
        // of 320 x 320 / 2 = 51,200 pixels each from 2,073,600, which leaves about 90%.
        case Twist::masked:
            renderer_.set_option("Use Mask", true);
            renderer_.establish();
            state_.unique().window.unique().complex_clip = KT_Contour_Set(8, octagon, false);
            break;
        case Twist::pattern: face.pattern = Face_Record::solid / 2; break;
        case Twist::user_pattern:
            face.pattern = Face_Record::user;
            face.user_pattern = &stripes;
            break;
        // Filling `float_points_` is also what makes `draw` choose the 2D slots. The conversion is
        // exact, since a float holds every integer up to 2^24 and the coordinates and depths are
        // far smaller.
        case Twist::float_points:
            for (const auto& [x, y, z] : points_)
                float_points_.push_back(
                    {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            break;
        }
    }

    Primitive primitive_;
    int count_;
    Shading shading_;
    std::vector<KT_DCI_Point> points_;
    std::vector<KT_Point> float_points_;
    std::vector<KT_RGB32> colors_;
    std::vector<KT_Parameter> parameters_;
};

class Block_Pass : public Driver_Pass {
public:
    Block_Pass(const char* module, Block block)
        : Driver_Pass(module, block == Block::indexed_image, block == Block::blended_image),
          block_(block) {
        // `target()` relies on `block_` and on the buffers that the base constructor had made. For
        // the two clears `source_` stays null, which is how Memory_Pass tells a fill from a copy.
        if (block != Block::window_fill && block != Block::depth_clear)
            source_ = noise(width, height, target().format);
        state_.unique().window.unique().depth_enable = block == Block::tested_image;
        // Not a grey, which a plain `memset` could fill.
        state_.unique().color.unique().window_color = {40, 80, 120, 255};
    }

    void draw() override {
        switch (block_) {
        case Block::window_fill: return renderer_.draw(slot::draw_window, state_);
        case Block::depth_clear: return renderer_.draw(slot::clear_z_buffer, state_);
        case Block::indexed_image: return draw_image<std::uint8_t>(slot::draw_dci_index8_image);
        case Block::depth_image: return draw_image<std::uint16_t>(slot::draw_dci_depth_image);
        // The plain, tested and blended images share this call; they differ only in the state and
        // flags set up by the constructor.
        default: return draw_image<KT_RGB32>(slot::draw_dci_rgb32_image, 0, nullptr);
        }
    }

protected:
    const Image_Data& target() const {
        return block_ == Block::depth_clear || block_ == Block::depth_image ? *depth_buffer_
                                                                            : *color_buffer_;
    }

    KT_Shared_Image source_;

private:
    // `Pixel` must be the element type that the slot expects. It needs a `source_`, so the two
    // clears never come here.
    template <typename Pixel>
    void draw_image(auto slot, auto... rest) {
        // Both corners are inclusive and y runs upwards, hence `height - 1` for the top. The depth
        // of 1000 is nearer than the cleared 0xFFFF.
        const KT_DCI_Point top_left{0, height - 1, 1000}, bottom_right{width - 1, 0, 1000};
        renderer_.draw(slot, state_, &top_left, &bottom_right, source_->pitch,
                       reinterpret_cast<const Pixel*>(source_->rows_top_down[0]), rest...);
    }

    Block block_;
};

// Inherits the constructor and replaces only `draw`, so that it works on buffers set up just as
// those of the Block_Pass it is measured against.
class Memory_Pass final : public Block_Pass {
public:
    using Block_Pass::Block_Pass;

    void draw() override {
        if (!source_) return fill(target(), 0xFF);
        // The source's pitch serves for both images, because `noise` made the source with the size
        // and format of the target.
        std::memcpy(target().rows_top_down[0], source_->rows_top_down[0], source_->pitch * height);
    }
};

} // namespace

std::unique_ptr<Pass> driver_pass(const char* module, const Scene& scene, Shading shading,
                                  Twist twist) {
    return std::make_unique<Scene_Pass>(module, scene, shading, twist);
}

std::unique_ptr<Pass> block_pass(const char* module, Block block) {
    return std::make_unique<Block_Pass>(module, block);
}

std::unique_ptr<Pass> memory_pass(const char* module, Block block) {
    return std::make_unique<Memory_Pass>(module, block);
}

} // namespace bench
