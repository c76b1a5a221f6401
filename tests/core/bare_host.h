// A template renderer in the test's own hands, for what happens before and at the first establish.
#pragma once

#include "tests/core/helpers.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace testing_support {

class Bare_Host final : public KT_Renderer_Data {
public:
    // Every slot starts with an entry that can be told from all others, and must not be called.
    Bare_Host() {
        for (Renderer_Action& action : action_table) action = {this, std::abort, &action, 1};
        action_table[slot::create_image.number] = slot::create_image.action(
            this,
            [](const void*, int width, int height, const KT_Image_Format* format,
               KT_Shared_Image* image) { *image = standin::make_image(width, height, *format); });
    }

    // Calls the module's one export. The module then stays loaded until the program ends.
    KT_Holder<KT_Renderer_Data> create_renderer() const {
#ifdef _WIN32
        const auto address = GetProcAddress(LoadLibraryA(module_path), "KD_Renderer");
#else
        const auto address = dlsym(dlopen(module_path, RTLD_NOW), "KD_Renderer");
#endif
        const KT_Driver_Request request{this};
        return KT_Holder(
            std::bit_cast<KT_Renderer_Data* (*)(const KT_Driver_Request*)>(address)(&request));
    }

private:
    KT_Counted* clone() const override {
        return nullptr;
    }
    const KT_Renderer_Options& get_renderer_options() const override {
        return current_renderer_options;
    }
    const KT_Renderer_Options& get_renderer_options() override {
        return current_renderer_options;
    }
    const KT_Option_Table& get_option_table() const override {
        return current_option_table;
    }
    int establish() override {
        return 0;
    }
    void begin_picture() override {}
    void end_picture() override {}
    void update(const KT_Int_Rectangle&) override {}
};

} // namespace testing_support
