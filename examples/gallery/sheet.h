// The page on which the pictures are pasted and labelled. Its y grows downwards.
#pragma once

#include "standin/loaded_renderer.h"

#include <string>
#include <vector>

namespace gallery {

class Sheet {
public:
    Sheet(int width, int height);

    void paste(const standin::Shown_Area& area, const KT_Palette& palette, KT_Int_XY at);
    void label(std::string text, KT_Int_XY at);
    // Throws std::runtime_error when it cannot.
    void write_png(const std::string& path) const;

private:
    void put(int x, int y, KT_RGB32 color);

    int width_, height_;
    std::vector<std::uint8_t> bytes_; // red, green, blue
};

} // namespace gallery
