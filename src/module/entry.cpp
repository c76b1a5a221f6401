// The module's one export.
#include "module/establish.h"

#ifdef _WIN32
#define ZBUFFER_EXPORT __declspec(dllexport)
#else
#define ZBUFFER_EXPORT __attribute__((visibility("default")))
#endif

// Null when the host's heap has no room for the renderer.
extern "C" ZBUFFER_EXPORT KT_Renderer_Data* KD_Renderer(const KT_Driver_Request* request) {
    if (!request || !request->template_renderer) return nullptr;
    return new zbuffer::Established_Z_Buffer(*request->template_renderer);
}
