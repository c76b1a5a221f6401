// The steps of a play, and the watch over the bytes that a request may not change.
#include "fuzz/player.h"

#include "fuzz/values.h"
#include "standin/standin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace fuzz {
namespace {

// Now and then one allocation on the host's heap fails; one that is too large always does.
class Scarce_Memory final : standin::Observer {
public:
    explicit Scarce_Memory(Input& input, std::size_t largest = SIZE_MAX)
        : left_(input.one_in(32) ? input.between(0, 15) : -1), largest_(largest) {}

private:
    bool allow_allocation(std::size_t size) noexcept override {
        // The count goes down before the size is looked at, so a request that is too large uses up
        // a turn as well. With left_ at 3, three requests pass and the fourth fails; left_ is then
        // -1 and keeps falling, so later ones pass again. A start at -1 is already past that
        // point.
        return left_-- != 0 && size <= largest_;
    }

    int left_;
    std::size_t largest_;
};

// Small, for speed; very seldom longer than the guard band and a 16.16 position reach. Those have
// numbers that libFuzzer does not favour, as it does 255.
KT_Int_XY choose_window_size(Input& input) {
    // The default takes 252 of the 256 byte values. A side of 33000 is beyond 32767, the largest
    // whole number that a signed 16.16 position holds, and -1 to 1 brings in empty and negative
    // windows.
    switch (input.byte()) {
    case 201: return {input.between(-1, 1), input.between(-1, 1)};
    case 202: return {2, input.one_in(19) ? 33000 : 300};
    case 203: return {input.one_in(19) ? 66000 : 300, 2};
    case 204: return {80, 60};
    default: return {input.between(1, 36), input.between(1, 16)};
    }
}

// The input comes by value, so what is read here does not move the caller's copy on. Three levels
// of 6 make 216 colours, which one byte can number; levels up to 300 go far beyond that.
KT_Holder<KT_Palette> choose_palette(Input noise) {
    const auto colors = array_of(noise.between(0, 12), [&] { return noise.color(); });
    const auto levels = [&] {
        return noise.one_in(8) ? noise.between(0, 300) : noise.between(2, 6);
    };
    if (noise.one_in(8)) return standin::make_palette(colors, std::nullopt);
    return standin::make_palette(
        colors, KT_Color_Cube({levels(), levels(), levels()}, 1.0F, noise.between(0, 255)));
}

// A view and not a copy, so it must not outlive the image. It covers the padding of the rows too,
// and is empty for an image of height 0.
std::string_view bytes_of(const Image_Data& image) {
    const std::span<const std::uint8_t> memory = memory_of(image);
    return {reinterpret_cast<const char*>(memory.data()), memory.size()};
}

// Moves the clip rectangle from the coordinates of the window to those of the buffer: with the
// window at xmin 100, a clip from 110 to 120 becomes 10 to 20. The difference is taken in 64 bits,
// since either bound may be near the end of the int range.
KT_Int_Rectangle clip_in_buffer(const KT_Rendition& rendition, const KT_Int_Rectangle& window) {
    const KT_Int_Rectangle& clip = rendition->window->clip_rect;
    const auto from = [](std::int64_t origin, int bound) { return saturated(bound - origin); };
    return {from(window.xmin, clip.xmin), from(window.xmin, clip.xmax),
            from(window.ymin, clip.ymin), from(window.ymin, clip.ymax)};
}

// The padding of a row is outside every rectangle.
bool is_unchanged_outside(const KT_Int_Rectangle& free, const Image_Data& image,
                          const char* before) {
    // An empty or inverted rectangle ends up with right == left - 1, so that the two comparisons
    // of a row meet and leave no gap. For a width of 10 and a rectangle from 4 to 2, left is 4 and
    // right is 3.
    const int left = std::clamp(free.xmin, 0, image.width);
    const int right = std::clamp(free.xmax, left - 1, image.width - 1);
    // `rows` counts from the bottom while the saved bytes begin with the top row in memory, so the
    // row number falls as `before` advances.
    for (int row = image.height - 1; row >= 0; --row, before += image.pitch) {
        const auto is_unchanged = [&](int first, int end) {
            return std::memcmp(before + first, image.rows[row] + first, end - first) == 0;
        };
        // A row above or below the rectangle is compared from `left` on, hence as a whole. In a
        // crossed row of 10 rgb32 pixels at pitch 43, with columns 2 to 4 free, bytes 0 to 7 and
        // 20 to 42 are compared.
        const bool crosses = row >= free.ymin && row <= free.ymax;
        if (!is_unchanged(0, row_size(left, image.format)) ||
            !is_unchanged(row_size(crosses ? right + 1 : left, image.format), image.pitch))
            return false;
    }
    return true;
}

} // namespace

void require(bool condition, const char* complaint) {
    if (condition) return;
    std::fprintf(stderr, "ERROR: %s\n", complaint);
    std::abort();
}

// Each player reads its own copy of the input, so two players stay in step only while no choice
// depends on what a module has drawn. The seat pointers and the bound `this` point into the
// player, which therefore must not be copied or moved.
Player::Player(const char* module, Input input) : module_(module), input_(input) {
    create_renderer();
}

// A play goes on into the noise behind its input, where long chains of unlikely steps are found
// sooner than by mutation.
bool Player::has_finished() const {
    // A buffer of 36 by 16 rgb32 pixels adds at least 2304 bytes a step and allows about 130
    // steps; one of 2 by 33000 adds 264000, so the second step ends the play.
    return (input_.is_used_up() && steps_ >= 128) || work_ > 300'000;
}

void Player::step() {
    ++steps_;
    // Fifty of the 64 values reach the default, where about four in five draw. Renumbering the
    // cases changes what every stored input means.
    switch (input_.between(0, 63)) {
    case 63: create_renderer(); break;
    case 62: borrow_option("Color Buffer"); break;
    case 61: borrow_option("Mask Cache"); break;
    case 60: offer_color_buffer(); break;
    case 59:
    case 58:
    case 57:
    case 56: take_other_seat(); break;
    case 55:
    case 54: set_depth_mode(); break;
    case 53: renderer().data().update(rendition_->window->clip_rect); break;
    case 52: establish(); break;
    case 51:
    case 50: choose_options(); break;
    default: input_.one_in(5) ? choose_rendition() : draw();
    }
    // To hold on to what the renderers have let go of would hide a dangling pointer.
    std::erase_if(buffers_,
                  [](const KT_Shared_Image& image) { return image->reference_count == 1; });
    for (const KT_Shared_Image& buffer : buffers_) work_ += bytes_of(*buffer).size();
}

// The buffers come first and the read-back last; draw() walks through the string in this order.
std::string Player::pixels() const {
    std::string all;
    const auto append = [&](const KT_Shared_Image& image) {
        if (image) all += bytes_of(*image);
    };
    std::ranges::for_each(buffers_, append);
    append(read_back_);
    return all;
}

void Player::take_other_seat() {
    std::swap(seat_, other_seat_);
    if (seat_->renderer) return;
    create_renderer();
    if (input_.one_in(2)) borrow_option("Mask Cache");
}

void Player::create_renderer() {
    const bool copies_other = other_seat_->renderer && input_.one_in(2);
    // `emplace` destroys the seat's former renderer before it builds the new one, so
    // `create_image` has to be bound afresh, and before choose_options() establishes the renderer.
    seat_->renderer.emplace(module_, standin::Settings{},
                            copies_other ? &other_seat_->renderer->data() : nullptr);
    renderer().create_image = std::bind_front(&Player::make_buffer, this);
    choose_options();
}

void Player::choose_options() {
    KT_Renderer_Options& options = renderer().data().requested_renderer_options;
    // A width of 0 forces a choice, as the renderer has no usable size yet. The choice may itself
    // be 0, and then the next call chooses again.
    if (options.window_size().x == 0 || input_.one_in(2))
        options.set_window_size(choose_window_size(input_));
    options.set_window_origin({});
    if (input_.one_in(3))
        options.set_window_origin({input_.mostly_between(-40, 40), input_.mostly_between(-40, 40)});
    options.set_local_coordinates(input_.one_in(8));
    options.set_buffer_depth(input_.one_of({16, 16, 16, 0, 0, INT_MAX, INT_MIN}));
    options.set_color_system(input_.one_in(3) ? input_.wild_int() : KT_DIRECT_RGB);
    options.set_alpha_blending(input_.one_in(2));
    options.set_palette(choose_palette(input_.noise()));

    renderer().set_option("Use Mask", !input_.one_in(4));
    renderer().set_option("Enable Tiling", !input_.one_in(8));
    renderer().set_option("Force Merge Control On", input_.one_in(16));
    const int grey = input_.one_of({255, 0, input_.wild_int()});
    renderer().set_option("Merge Control Background Color", KT_Int_RGB{grey, grey, grey});
    establish();
    choose_rendition();
}

void Player::establish() {
    // Copied before the attempt, so that draw() can later call through the actions that were valid
    // before this establish, whether it succeeds or not.
    seat_->earlier_actions = renderer().data().action_table;
    try {
        Scarce_Memory scarce(input_);
        renderer().establish();
    } catch (const std::bad_alloc&) {
        // The play goes on with whatever is left of the renderer.
    }
}

// An option owns nothing, so whoever offers an object must keep it until an establish succeeds.
void Player::offer_color_buffer() {
    const KT_Renderer_Options& options = renderer().data().requested_renderer_options;
    const KT_Shared_Image image = make_buffer(
        options.window_size().x, options.window_size().y,
        options.color_system() == KT_DIRECT_RGB ? KT_Image_Format::rgb32 : KT_Image_Format::index8);
    renderer().set_option<void*>("Color Buffer", image.get());
    // Calls the renderer directly and not establish() above, so no allocation is made to fail
    // here. After a failure the option would still name an image that the next step() lets go of.
    renderer().establish();
}

// Does nothing until the other seat has a renderer. The name must be in that renderer's current
// option table, with a pointer as its datum, because the result of `find` is used unchecked.
void Player::borrow_option(const KT_String& name) {
    if (!other_seat_->renderer) return;
    const KT_Option* lent = other_seat_->renderer->data().current_option_table.find(name);
    renderer().set_option(name, *static_cast<void* const*>(lent->value->datum));
    renderer().set_option("Use Mask", !input_.one_in(2));
    renderer().establish();
}

void Player::set_depth_mode() {
    renderer().set_depth_test(input_.one_of({2, 1, 5, input_.wild_int()}));
    renderer().set_depth_write(!input_.one_in(2));
}

void Player::choose_rendition() {
    // Starts from the renderer's own rendition and not from the last choice, so changes do not
    // pile up from one choice to the next.
    rendition_ = renditions_.vary(input_, renderer().rendition());
}

void Player::draw() {
    // Taken from the renderer, because the extent in rendition_ may have been varied and no longer
    // say where the buffer lies.
    const KT_Int_Rectangle window = renderer().rendition()->window->extent;
    const Request_Kind& kind = choose_request_kind(input_);
    const Call call{input_,
                    input_.one_in(16) ? seat_->earlier_actions : renderer().data().action_table,
                    input_.one_in(256) ? nullptr : &rendition_,
                    input_.one_in(3) ? rendition_->window->clip_rect : window, read_back_};

    const std::string before = pixels();
    try {
        // Enough for a mask, but not for a wild read-back, which would only waste time.
        Scarce_Memory scarce(input_, 8192 + 4 * before.size());
        kind.make(call);
    } catch (const std::bad_alloc&) {
        // What it has drawn so far must keep to the rules too.
    }

    // A kind that does not clip may change any pixel, so for it the check covers just the padding
    // of the rows.
    const KT_Int_Rectangle free =
        kind.clips ? clip_in_buffer(rendition_, window) : KT_Int_Rectangle{0, INT_MAX, 0, INT_MAX};
    const char* earlier = before.data();
    // Finds each buffer's old bytes by adding up sizes, which needs buffers_ to begin with the
    // same images in the same order as when `before` was taken. The read-back at the end of
    // `before` is not checked.
    for (const KT_Shared_Image& buffer : buffers_) {
        require(is_unchanged_outside(free, *buffer, earlier),
                "a request changed a byte outside the clip rectangle, or between two rows");
        earlier += bytes_of(*buffer).size();
    }
}

KT_Shared_Image Player::make_buffer(int width, int height, KT_Image_Format format) {
    KT_Shared_Image image = choose_image(input_, width, height, format);
    // This reference keeps the buffer comparable while a renderer holds it too; when it is the
    // last one left, step() drops it.
    if (image) buffers_.push_back(image);
    return image;
}

} // namespace fuzz
