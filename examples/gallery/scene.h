// The scene of the gallery, in two layers.
#pragma once

#include "standin/loaded_renderer.h"

namespace gallery {

inline constexpr double ground_level = -1.7;

void draw_backdrop(standin::Loaded_Renderer& renderer);
void draw_solids(standin::Loaded_Renderer& renderer);

} // namespace gallery
