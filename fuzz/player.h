// Plays one input against one module, a step at a time, as a careless application might.
#pragma once

#include "fuzz/renditions.h"
#include "fuzz/requests.h"
#include "standin/loaded_renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace fuzz {

// Ends the program, so that libFuzzer keeps the input.
void require(bool condition, const char* complaint);

class Player {
public:
    Player(const char* module, Input input);

    bool has_finished() const;
    void step();

    // Every byte of every buffer in use, and of the last read-back.
    std::string pixels() const;

private:
    // One of two renderers, which may come to share a colour buffer or a mask cache.
    struct Seat {
        std::optional<standin::Loaded_Renderer> renderer;
        Action_Table earlier_actions{};
    };

    standin::Loaded_Renderer& renderer() { return *seat_->renderer; }

    void take_other_seat();
    void create_renderer();
    void choose_options();
    void establish();
    void offer_color_buffer();
    void borrow_option(const KT_String& name);
    void set_depth_mode();
    void choose_rendition();
    void draw();
    KT_Shared_Image make_buffer(int width, int height, KT_Image_Format format);

    const char* module_;
    Input input_;
    std::array<Seat, 2> seats_;
    Seat* seat_ = &seats_[0];
    Seat* other_seat_ = &seats_[1];
    std::vector<KT_Shared_Image> buffers_;
    KT_Shared_Image read_back_;
    Rendition_Source renditions_;
    KT_Rendition rendition_;
    int steps_ = 0;
    std::size_t work_ = 0; // the bytes compared so far; cuts short a play on large buffers
};

} // namespace fuzz
