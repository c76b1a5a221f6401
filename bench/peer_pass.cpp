// Draws a scene with one OpenGL call, from vertex buffers into a framebuffer object.
#include "bench/peer_pass.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/osmesa.h>

#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace bench {
namespace {

// Needs a current context, without which `glGetString` has no string to give.
std::string gl_string(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

// Current for as long as it lives; every OpenGL object goes with it.
class Context {
public:
    // The variables are set before the context is created, because Mesa reads them when it starts
    // its driver. Zero threads makes llvmpipe rasterize in the calling thread, and the final 1
    // overrides whatever the user's environment says.
    Context() {
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        // No depth, stencil or accumulation bits are asked for: the depth buffer belongs to the
        // framebuffer object.
        context_.reset(OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr));
        if (!context_ || !OSMesaMakeCurrent(context_.get(), &window_, GL_UNSIGNED_BYTE, 1, 1))
            throw std::runtime_error("OSMesa gives no context");
        // The variable is only a request, so the name of the renderer decides. If this throws,
        // `context_` is already a complete member and destroys the context.
        if (!gl_string(GL_RENDERER).starts_with("llvmpipe"))
            throw std::runtime_error("the peer is not llvmpipe but " + gl_string(GL_RENDERER));
    }

private:
    // OSMesa copies its window out at every flush, so that is one pixel and nothing is drawn to it.
    std::uint32_t window_ = 0;
    std::unique_ptr<osmesa_context, decltype(&OSMesaDestroyContext)> context_{nullptr,
                                                                              OSMesaDestroyContext};
};

// The names of the objects are not kept: they stay bound, and the context frees them.
void bind_framebuffer() {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const auto attach = [](GLenum attachment, GLenum format) {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(GL_COLOR_ATTACHMENT0, GL_RGBA8);
    // Sixteen bits, like the driver's depth buffer, so that the two sides can be compared value by
    // value.
    attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16);
    // Needed because making the context current set the viewport to the window, which is 1 x 1.
    glViewport(0, 0, width, height);
}

// The first call only allocates. The rows then go in one at a time, since `rows` counts from the
// bottom, as OpenGL does, whatever their order and pitch in memory.
void bind_texture() {
    const KT_Shared_Image image = texture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int row = 0; row < image->height; ++row)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, image->width, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                        image->rows[row]);
    // The default filter for shrinking wants mipmaps, and without them the texture would count as
    // incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Leaves the buffer bound, which `bind_vertices` and the draw call depend on.
template <typename Element>
void bind_buffer(GLenum target, const std::vector<Element>& elements) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, elements.size() * sizeof(Element), elements.data(), GL_STATIC_DRAW);
}

void bind_vertices(const Scene& scene, Shading shading) {
    struct Peer_Vertex {
        float x, y, z;
        KT_RGB32 color;
        float u, v;
    };
    // Our points are pixel centres.
    const auto normalized = [](int value, int size) {
        // Puts the value in the middle of its step between -1 and 1. For a width of 1920, x = 0
        // becomes 1/1920 - 1 and x = 1919 becomes 1 - 1/1920. Depths have 65,536 steps, so they
        // too stay strictly inside the range.
        return static_cast<float>((2.0 * value + 1) / size - 1);
    };
    std::vector<Peer_Vertex> vertices;
    for (const Vertex& vertex : scene.vertices)
        vertices.push_back({normalized(vertex.point.x, width), normalized(vertex.point.y, height),
                            normalized(vertex.point.z, cleared_depth + 1),
                            color_of(vertex, shading), vertex.parameter.u, vertex.parameter.v});
    // Must precede the attributes, as `glVertexAttribPointer` records the buffer bound at that
    // moment and takes its last argument as an offset into it.
    bind_buffer(GL_ARRAY_BUFFER, vertices);

    // The locations match the layout in the vertex shader. GL_TRUE maps the colour bytes from
    // 0..255 to 0..1 and has no effect on floats.
    const auto attribute = [](GLuint location, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, GL_TRUE, sizeof(Peer_Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(Peer_Vertex, x));
    // GL_BGRA stands in place of the size: four components, with blue first in memory.
    attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, offsetof(Peer_Vertex, color));
    attribute(2, 2, GL_FLOAT, offsetof(Peer_Vertex, u));
}

// Calls of three points are separate triangles, which can follow each other without a restart.
GLenum mode_of(const Scene& scene) {
    if (scene.primitive == Primitive::polyline) return GL_LINE_STRIP;
    return scene.points_per_call == 3 ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
}

// Joins the scene's calls into one, and answers how many indices that has.
GLsizei bind_indices(const Scene& scene) {
    // The value that GL_PRIMITIVE_RESTART_FIXED_INDEX prescribes for 32-bit indices, so no vertex
    // can have this number.
    constexpr std::uint32_t restart = 0xFFFFFFFF;
    std::vector<std::uint32_t> indices = scene.indices;
    if (mode_of(scene) != GL_TRIANGLES) {
        glEnable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
        indices.clear();
        for (std::size_t i = 0; i < scene.indices.size(); ++i) {
            // A restart goes between calls, not before the first or after the last. Two polylines
            // of 32 points become 65 indices, and without the one in the middle a segment would
            // join them.
            if (i > 0 && i % scene.points_per_call == 0) indices.push_back(restart);
            indices.push_back(scene.indices[i]);
        }
    }
    bind_buffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    return static_cast<GLsizei>(indices.size());
}

// Shaders spare the peer a matrix and the correction of perspective: its fixed pipeline is slower.
void bind_program(Shading shading) {
    // `flat` gives a primitive the colour of a single vertex, `noperspective` interpolates
    // linearly on the screen. Both stages are built from the same string, so that their
    // declarations match.
    const std::string color = shading == Shading::colorized ? "flat" : "noperspective";
    const GLuint program = glCreateProgram();
    const auto attach = [&](GLenum stage, const std::string& direction, const std::string& body) {
        const std::string source = "#version 330\n" + color + direction +
                                   "vec4 color; noperspective" + direction + "vec2 uv;" + body;
        const char* text = source.c_str();
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    };
    attach(GL_VERTEX_SHADER, " out ", R"(
        layout(location = 0) in vec3 vertex_point;
        layout(location = 1) in vec4 vertex_color;
        layout(location = 2) in vec2 vertex_uv;
        void main() { gl_Position = vec4(vertex_point, 1); color = vertex_color; uv = vertex_uv; })");
    attach(GL_FRAGMENT_SHADER, " in ",
           shading == Shading::textured ? "uniform sampler2D image; out vec4 pixel;"
                                          "void main() { pixel = color * texture(image, uv); }"
                                        : "out vec4 pixel; void main() { pixel = color; }");
    // Compiling and linking are not checked one by one: a program that failed to link makes
    // `glUseProgram` raise an error, which the constructor of Peer_Pass finds.
    glLinkProgram(program);
    glUseProgram(program);
    // OpenGL's default is the last vertex, while a colorized primitive here takes the colour of
    // its first.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

class Peer_Pass final : public Pass {
public:
    // `context_` is declared first and so is current before any of these calls. All the state set
    // here stays in force for every later `clear` and `draw`.
    Peer_Pass(const Scene& scene, Shading shading) : mode_(mode_of(scene)) {
        bind_framebuffer();
        bind_vertices(scene, shading);
        count_ = bind_indices(scene);
        bind_program(shading);
        if (shading == Shading::textured) bind_texture();
        if (shading == Shading::blended) glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        // A fragment at an equal depth replaces the earlier one, which the default GL_LESS would
        // not allow.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_DITHER);
        // One check at the end is enough, because OpenGL keeps an error until it is asked for.
        if (glGetError() != GL_NO_ERROR) throw std::runtime_error("the peer refuses its set-up");
    }

    void clear() override {
        // The default clear values apply: zero for the colour and 1.0 for the depth, which is
        // stored as `cleared_depth`. The `glFinish` keeps this work from spilling into the timed
        // draw.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }

    void draw() override {
        // With an element buffer bound, the null pointer is an offset: start at its first index.
        glDrawElements(mode_, count_, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }

    Depths depths() const override {
        Depths depths(width * height);
        // OpenGL returns the bottom row first, as Depths wants. A row takes 3840 bytes, a multiple
        // of the default alignment of 4, so the rows arrive without gaps.
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depths.data());
        return depths;
    }

private:
    Context context_;
    GLenum mode_;
    GLsizei count_ = 0;
};

} // namespace

std::string peer_version() {
    // This context takes the place of the current one and leaves none behind, so no Peer_Pass may
    // be in use at the time of the call.
    const Context context;
    return gl_string(GL_RENDERER) + ", OpenGL " + gl_string(GL_VERSION);
}

std::unique_ptr<Pass> peer_pass(const Scene& scene, Shading shading) {
    return std::make_unique<Peer_Pass>(scene, shading);
}

} // namespace bench
