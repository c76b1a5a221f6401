// Finds the entry point of a driver module.
#pragma once

#include "host/renderer_data.h"

#include <filesystem>

namespace standin {

using Entry_Point = KT_Renderer_Data*(const KT_Driver_Request*);

// The module's `KD_Renderer`, or a std::runtime_error that says why not. A module stays loaded for
// good, because the objects that it makes may outlive its renderers.
Entry_Point* load_module(const std::filesystem::path& path);

} // namespace standin
