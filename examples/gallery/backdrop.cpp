// The flat layer of the scene, painted from back to front: sky, stars, sun, mountains and ground.
#include "examples/gallery/scene.h"
#include "examples/gallery/space.h"

#include <vector>

namespace gallery {
namespace {

using standin::Loaded_Renderer;

// The disc spans x from 330 to 486 and y from 188 to 344, so it clears the horizon by 20 pixels
// and stays inside the window.
constexpr Vector sun{408, horizon + 98, 0};
constexpr double sun_radius = 78;
constexpr Vector night{0.03, 0.03, 0.16}, dusk{0.62, 0.14, 0.48}, glow{1, 0.42, 0.25};

// An image.
void draw_sky(Loaded_Renderer& renderer, const KT_Rendition& rendition) {
    std::vector<KT_RGB32> pixels;
    // Rows go from the top down, to match the image's top left corner: y from 399 to 168 makes 232
    // rows of 512 pixels.
    for (double y = height - 1; y >= horizon; --y) {
        for (double x = 0; x < width; ++x) {
            // The share of dusk grows from almost 0 at the top to 1 at the horizon; the square
            // keeps the upper sky dark, with a quarter of dusk halfway.
            const Vector air = mix(night, dusk, std::pow((height - y) / (height - horizon), 2));
            const double distance = std::hypot(x - sun.x, y - sun.y) / sun_radius;
            // The glow is 0.7 at the sun's centre and about 0.4 at its edge, where the distance is
            // 1.
            pixels.push_back(rgb(mix(air, glow, 0.7 * std::exp(-0.55 * distance * distance))));
        }
    }
    const KT_DCI_Point top_left{0, height - 1, 0}, bottom_right{width - 1, horizon, 0};
    renderer.draw(slot::draw_dci_rgb32_image, rendition, &top_left, &bottom_right, width * 4,
                  pixels.data(), 0, nullptr);
}

// Pixels.
void draw_stars(Loaded_Renderer& renderer, const KT_Rendition& rendition) {
    for (int i = 0; i < 110; ++i) {
        // Scattered by arithmetic, so every panel gets the same stars. The drop grows with the
        // square of i, which crowds them near the top: the first ten share y = 399, and the last
        // is at 267.
        const KT_DCI_Point star{(i * i * 37 + i * 101) % width, height - 1 - i * i / 90, 0};
        const KT_RGB32 color = rgb(mix({0.5, 0.45, 0.75}, {1, 1, 1}, i * 7 % 10 / 9.0));
        renderer.draw(slot::draw_dci_pixel, rendition, &star, &color);
    }
}

// One shaded square, seen through a complex clip: a disc with slits cut from its left side.
void draw_sun(Loaded_Renderer& renderer, KT_Rendition rendition) {
    std::vector<KT_Point> outline;
    const auto half_width = [](double y) { return std::sqrt(sun_radius * sun_radius - y * y); };
    // Down the right side and then back up the left, as a single contour. Whole steps from 78 to
    // -78 keep the square root's argument from going negative.
    for (double y = sun_radius; y >= -sun_radius; --y)
        outline.push_back(floats(sun + Vector{half_width(y), y, 0}));
    for (double y = -sun_radius; y <= sun_radius; ++y) {
        // In a slit the left edge jumps over to the right one, which leaves the contour no width
        // there. Slits repeat every 12 rows and narrow upwards: 8 rows at the bottom, 3 from y =
        // -6, and none from y = 30 up.
        const bool slit = std::fmod(y + sun_radius, 12) < (30 - y) / 14;
        outline.push_back(floats(sun + Vector{slit ? half_width(y) : -half_width(y), y, 0}));
    }
    // Set on this function's own copy of the rendition, so that the mountains are not clipped to
    // the sun.
    rendition.unique().window.unique().complex_clip =
        KT_Contour_Set(static_cast<int>(outline.size()), outline.data(), false);

    const auto corner = [](double x, double y) {
        return floats(sun + Vector{x, y, 0} * sun_radius);
    };
    // In strip order, left before right and bottom before top; the two triangles share the middle
    // two points.
    const KT_Point square[] = {corner(-1, -1), corner(1, -1), corner(-1, 1), corner(1, 1)};
    const KT_RGB32 low = rgb({1, 0.25, 0.5}), high = rgb({1, 0.95, 0.45});
    const KT_RGB32 colors[] = {low, low, high, high};
    renderer.draw(slot::draw_dc_gouraud_polytriangle, rendition, 4, square, colors);
}

// A concave polygon that runs off both sides of the window, filled solid and then with a pattern.
void draw_mountains(Loaded_Renderer& renderer, KT_Rendition rendition, double peak, int phase,
                    Vector color, int pattern) {
    // The base runs from right to left, so that the ridge can go on from left to right and close
    // the polygon. Its last x is -40 + 16 * 37 = 552, right above the first base point.
    std::vector<KT_Point> ridge{{width + 40, horizon, 0}, {-40, horizon, 0}};
    for (int x = -40, i = phase; x <= width + 40; x += 37, ++i) {
        // Odd points are high and even ones low. The sine takes away 0.3 at most, so the rise is
        // not negative and the ridge stays above the horizon.
        const double rise = (i % 2 ? 0.65 : 0.3) + 0.3 * std::sin(i * i * 0.7);
        ridge.push_back(floats({x * 1.0, horizon + 4 + peak * rise * (1.1 - 0.6 * x / width), 0}));
    }
    for (const KT_RGB32 coat : {rgb(color), rgb(color * 1.6)}) {
        renderer.draw(slot::draw_2d_polygon, rendition, static_cast<int>(ridge.size()),
                      ridge.data(), &coat);
        // Set after the first coat, so the first is solid and only the brighter second one goes
        // through the pattern.
        rendition.unique().face.unique().pattern = pattern;
    }
}

// Shaded lines, most of which leave the window.
void draw_ground(Loaded_Renderer& renderer, const KT_Rendition& rendition) {
    constexpr Vector haze{0.42, 0.1, 0.42}, neon{0.15, 0.75, 1};
    const KT_DCI_Point plain[] = {{0, -1, 0}, {width, -1, 0}, {0, horizon, 0}, {width, horizon, 0}};
    const KT_RGB32 shades[] = {rgb(night), rgb(night), rgb(haze), rgb(haze)};
    renderer.draw(slot::draw_2di_gouraud_polytriangle, rendition, 4, plain, shades);

    const auto draw_line = [&](Vector from, Vector to) {
        const KT_DCI_Point ends[] = {integers(project(from)), integers(project(to))};
        // Reaches full haze at y = 160, just short of the horizon at 168. An end below the window
        // gives a negative share, which mix clamps to plain neon.
        const KT_RGB32 colors[] = {rgb(mix(neon, haze, ends[0].y * 1.05 / horizon)),
                                   rgb(mix(neon, haze, ends[1].y * 1.05 / horizon))};
        renderer.draw(slot::draw_2di_gouraud_polyline, rendition, 2, ends, colors);
    };
    // At a distance of 6 the ground projects to y = 168 - 600 * 1.7 / 6 = -2, so these lines start
    // just below the window.
    for (double x = -40; x <= 40; ++x) draw_line({x, ground_level, 6}, {x, ground_level, 100});
    for (double z = 6.5; z < 60; ++z) draw_line({-40, ground_level, z}, {40, ground_level, z});
}

} // namespace

void draw_backdrop(Loaded_Renderer& renderer) {
    KT_Rendition flat = renderer.rendition();
    // Sky, stars, sun and mountains are given a depth of 0, nearer than any solid, and would hide
    // the solids if it counted. Without it, the order of the calls below decides what covers what.
    flat.unique().window.unique().depth_enable = false;
    draw_sky(renderer, flat);
    draw_stars(renderer, flat);
    draw_sun(renderer, flat);
    draw_mountains(renderer, flat, 112, 0, {0.24, 0.09, 0.38}, 67);
    draw_mountains(renderer, flat, 44, 5, {0.1, 0.05, 0.24}, 16);
    draw_ground(renderer, flat);
}

} // namespace gallery
