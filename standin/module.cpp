// Finds the entry point of a driver module, with the loader of the platform.
#include "standin/module.h"

#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace standin {
namespace {

#ifdef _WIN32
HMODULE open_library(std::filesystem::path path) {
    return LoadLibraryW(path.make_preferred().c_str());
}

std::string last_error() {
    return std::system_category().message(static_cast<int>(GetLastError()));
}

void* find_export(HMODULE library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
void* open_library(const std::filesystem::path& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::string last_error() {
    return dlerror();
}

void* find_export(void* library, const char* name) {
    return dlsym(library, name);
}
#endif

} // namespace

Entry_Point* load_module(const std::filesystem::path& path) {
    // A bare file name would be looked for along the library path.
    const auto library = open_library(std::filesystem::absolute(path));
    if (!library) {
        const std::string reason = last_error();
        throw std::runtime_error("cannot load " + path.string() + ": " + reason);
    }
    void* entry = find_export(library, "KD_Renderer");
    if (!entry) throw std::runtime_error(path.string() + " does not export KD_Renderer");
    return reinterpret_cast<Entry_Point*>(entry);
}

} // namespace standin
