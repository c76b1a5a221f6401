// The deep layer of the scene: a shaded knot, a textured globe and a glass gem. Nothing is sorted,
// so only a depth buffer gets them right.
#include "examples/gallery/scene.h"
#include "examples/gallery/space.h"
#include "standin/standin.h"

#include <cstring>

namespace gallery {
namespace {

using standin::Loaded_Renderer;

constexpr Vector knot_centre{-0.45, 0.6, 8.4}, globe_centre{-2.05, -0.9, 7.2};
constexpr Vector gem_centre{1.2, -0.5, 7};
// Close to unit length, as the dot products with normals need. The negative z puts the lamp on the
// eye's side of the scene.
constexpr Vector to_lamp{-0.42, 0.64, -0.64};
constexpr float ambient = 0.3F, diffuse = 0.8F;

// A normal turned away from the lamp still gets the ambient 0.3. One that faces it gets 1.1, which
// rgb later clamps.
Vector matt(Vector color, Vector normal) {
    return color * (ambient + diffuse * std::max(0.0, dot(normal, to_lamp)));
}

// With a highlight from the lamp, and a rim from the sunset behind.
Vector glossy(Vector color, Vector normal) {
    // Highest where the normal lies along the given direction. For the highlight that is halfway
    // between the lamp and the eye, taking the eye to be straight towards -z from everywhere. The
    // power of 50 makes a small spot, and 5 a broad rim.
    const auto glint = [&](Vector from, double sharpness) {
        return std::pow(std::max(0.0, dot(normal, unit(from))), sharpness);
    };
    return matt(color, normal) + Vector{1, 1, 1} * 0.7 * glint(to_lamp - Vector{0, 0, 1}, 50) +
           Vector{1, 0.5, 0.25} * 0.7 * glint({1, 0.1, 0.1}, 5);
}

// A strip of two triangles.
struct Quad {
    KT_Point points[4];
    KT_RGB32 colors[4];
    KT_Parameter parameters[4];
    KT_Vector normals[4];
};

// Cuts a surface over the unit square into quads, and draws those that face the eye.
void tessellate(int columns, int rows, auto surface, auto color_at, auto draw) {
    for (int cell = 0; cell < columns * rows; ++cell) {
        Quad quad{};
        bool faces_eye = false;
        for (int i = 0; i < 4; ++i) {
            // The corners come as (0,0), (0,1), (1,0), (1,1) in column and row, which is the order
            // of a strip.
            const int column = cell / rows + i / 2, row = cell % rows + i % 2;
            const double u = 1.0 * column / columns, v = 1.0 * row / rows;
            const auto [place, normal] = surface(u, v);
            // The eye is at the origin, so the place is also the direction of sight, and a
            // negative product means facing it. One such corner is enough, or the outline would
            // lose quads that are partly visible.
            faces_eye |= dot(place, normal) < 0;
            quad.points[i] = floats(project(place));
            quad.colors[i] = rgb(color_at(u, normal));
            quad.parameters[i] = floats<KT_Parameter>({u, v, 0});
            quad.normals[i] = floats<KT_Vector>(normal);
        }
        if (faces_eye) draw(quad);
    }
}

// A convex polygon, shading the ground through a pattern.
void draw_shadow(Loaded_Renderer& renderer, Vector of, double radius) {
    KT_Point disc[32];
    for (int i = 0; i < 32; ++i)
        disc[i] = floats(project(Vector{of.x, ground_level, of.z} +
                                 turned({radius, 0, 0}, full_turn * i / 32, 0)));
    KT_Rendition rendition = renderer.rendition();
    rendition.unique().face.unique().pattern = 48;
    const KT_RGB32 black = rgb({0, 0, 0});
    renderer.draw(slot::draw_2d_polygon, rendition, 32, disc, &black);
}

void draw_knot(Loaded_Renderer& renderer) {
    const auto spine = [](double u) {
        const double t = u * full_turn;
        const Vector trefoil{std::sin(t) + 2 * std::sin(2 * t), 2 * std::cos(2 * t) - std::cos(t),
                             std::sin(3 * t)};
        return knot_centre + turned(trefoil * 0.52, 0.2, 0.15);
    };
    const auto tube = [&](double u, double v) {
        // The direction of the curve, from two points close by. At u = 0 and 1 this steps outside
        // the range, which is harmless because the curve is periodic.
        const Vector along = unit(spine(u + 0.001) - spine(u - 0.001));
        // Fails if the curve runs along z, where the cross product is zero. This one cannot:
        // before it is turned, its speed across z is at least 3 and along z at most 3, so it
        // climbs by 45 degrees at most, and the turns add too little.
        const Vector across = unit(cross(along, {0, 0, 1}));
        const Vector normal =
            across * std::cos(v * full_turn) + cross(along, across) * std::sin(v * full_turn);
        return std::pair{spine(u) + normal * 0.3, normal};
    };
    const auto rainbow = [](double u, Vector normal) {
        const auto wave = [&](double phase) {
            // Stays between 0.1 and 1 and repeats after one turn, so the colours meet where the
            // tube closes.
            return 0.55 + 0.45 * std::cos((u - phase) * full_turn);
        };
        return glossy({wave(0), wave(0.3), wave(0.62)}, normal);
    };
    const KT_Rendition rendition = renderer.rendition();
    tessellate(240, 28, tube, rainbow, [&](const Quad& quad) {
        renderer.draw(slot::draw_dc_gouraud_polytriangle, rendition, 4, quad.points, quad.colors);
    });
}

KT_Shared_Image make_chequer() {
    KT_Shared_Image image = standin::make_image(256, 128, KT_Image_Format::rgb32);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            // Bit 4 of x and y decides, which makes squares of 16 texels: (16, 0) is white, and
            // (16, 16) is blue again. The image holds 16 by 8 of them.
            const KT_RGB32 texel = rgb((x ^ y) & 16 ? Vector{1, 1, 1} : Vector{0.1, 0.45, 0.85});
            std::memcpy(image->rows[y] + x * sizeof texel, &texel, sizeof texel);
        }
    }
    return image;
}

// Without a depth buffer the driver leaves textures to the host, and the stand-in leaves them out.
void draw_globe(Loaded_Renderer& renderer) {
    KT_Rendition rendition = renderer.rendition();
    // Refers into the rendition, so what is set through it below takes effect in the draws that
    // follow.
    Color_Record& colors = rendition.unique().color.unique();
    colors.material = standin::make_material({.image = make_chequer(), .modulate = true});
    // The driver lights a texture in mapped colour only; elsewhere we light the vertex colours.
    const KT_Renderer_Options& options = renderer.data().get_renderer_options();
    const bool driver_lights =
        options.color_system() != KT_DIRECT_RGB && options.buffer_depth() > 0;
    if (driver_lights)
        colors.lighting = standin::make_light(floats<KT_Vector>(to_lamp), ambient, diffuse);

    const auto sphere = [](double u, double v) {
        // Runs from the bottom pole at v = 0, through the side towards the eye at 0.5, to the top
        // pole at 1. Turning it by u sweeps out the sphere, and the last two turns tilt its axis.
        // At the poles the quads shrink to triangles.
        const Vector meridian = turned({0, 0, -1}, 0, (v - 0.5) * full_turn / 2);
        const Vector normal = turned(turned(turned(meridian, u * full_turn, 0), 0, -0.6), 0.9, 0);
        return std::pair{globe_centre + normal * 0.72, normal};
    };
    const auto ivory = [&](double, Vector normal) {
        constexpr Vector color{1, 0.96, 0.9};
        return driver_lights ? color : matt(color, normal);
    };
    tessellate(32, 16, sphere, ivory, [&](const Quad& quad) {
        renderer.draw(slot::draw_dc_textured_polytriangle, rendition, 4, quad.points, quad.colors,
                      quad.parameters, 1, nullptr, quad.normals);
    });
}

// An octahedron: translucent faces, the far ones first, each with its outline.
void draw_gem(Loaded_Renderer& renderer) {
    const KT_Rendition rendition = renderer.rendition();
    const auto place = [](Vector v) { return gem_centre + turned(v, 0.5, -0.22); };
    // Blending depends on the order, so the faces turned away from the eye are drawn in a pass of
    // their own before the near ones.
    for (const bool far_side : {true, false}) {
        for (int face = 0; face < 8; ++face) {
            // Each bit of the face picks the sign of one axis: face 5, binary 101, has x and z
            // positive and y negative.
            const Vector sign{face & 1 ? 1.0 : -1, face & 2 ? 1.0 : -1, face & 4 ? 1.0 : -1};
            const Vector normal = unit(place(sign) - gem_centre);
            const Vector corners[] = {place({sign.x * 0.9, 0, 0}), place({0, sign.y * 1.15, 0}),
                                      place({0, 0, sign.z * 0.9})};
            if ((dot(normal, corners[0]) > 0) != far_side) continue;

            KT_DCI_Point ring[4];
            // The fourth point repeats the first, to close the outline; the polygon uses only the
            // first three.
            for (int i = 0; i < 4; ++i) ring[i] = integers(project(corners[i % 3]));
            const KT_RGB32 glass = rgb(glossy({0.25, 0.85, 1}, normal), 0.4);
            renderer.draw(slot::draw_dci_polygon, rendition, 3, ring, &glass);
            // A smaller depth is nearer. At a distance of 7 the depth is about 56173 and 40 steps
            // are worth some 0.03 of distance, too little to lift the lines over another solid.
            for (KT_DCI_Point& corner : ring) corner.z -= 40; // or the faces would hide the lines
            const KT_RGB32 edge = rgb({0.85, 1, 1});
            renderer.draw(slot::draw_dci_colorized_polyline, rendition, 4, ring, &edge, true);
        }
    }
}

} // namespace

// The gem comes last because it is translucent: what should show through it must already be there.
// The shadows come before the solids that stand over them.
void draw_solids(Loaded_Renderer& renderer) {
    draw_shadow(renderer, knot_centre, 1.1);
    draw_shadow(renderer, globe_centre, 0.6);
    draw_shadow(renderer, gem_centre, 0.4);
    draw_knot(renderer);
    draw_globe(renderer);
    draw_gem(renderer);
}

} // namespace gallery
