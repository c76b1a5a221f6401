// Just enough vectors, colours and perspective to make a scene in code.
#pragma once

#include "host/values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gallery {

inline constexpr int width = 512, height = 400, horizon = 168; // of the window, in pixels
inline constexpr double full_turn = 2 * std::numbers::pi;

// A place (the eye is at the origin and looks along z), or red, green and blue from 0 to 1.
struct Vector {
    double x, y, z;

    Vector operator+(Vector b) const { return {x + b.x, y + b.y, z + b.z}; }
    Vector operator-(Vector b) const { return {x - b.x, y - b.y, z - b.z}; }
    Vector operator*(double k) const { return {x * k, y * k, z * k}; }
};

inline double dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vector unit(Vector v) {
    return v * (1 / std::sqrt(dot(v, v)));
}

inline Vector mix(Vector a, Vector b, double t) {
    return a + (b - a) * std::clamp(t, 0.0, 1.0);
}

// Turned about the y axis, and then about the x axis.
inline Vector turned(Vector v, double yaw, double pitch) {
    const double z = v.z * std::cos(yaw) - v.x * std::sin(yaw);
    return {v.x * std::cos(yaw) + v.z * std::sin(yaw), v.y * std::cos(pitch) - z * std::sin(pitch),
            v.y * std::sin(pitch) + z * std::cos(pitch)};
}

// As one of the host's records of three floats.
template <typename Record = KT_Point>
Record floats(Vector v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

inline KT_DCI_Point integers(Vector v) {
    const auto whole = [](double value) { return static_cast<int>(std::lround(value)); };
    return {whole(v.x), whole(v.y), whole(v.z)};
}

inline KT_RGB32 rgb(Vector color, double alpha = 1) {
    const auto byte = [](double value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    return {byte(color.z), byte(color.y), byte(color.x), byte(alpha)};
}

// Device coordinates. The depth is 0 at a distance of 1, and 65535 at infinity.
inline Vector project(Vector v) {
    constexpr double focal_length = 600;
    return {width / 2.0 + focal_length * v.x / v.z, horizon + focal_length * v.y / v.z,
            65535 * (1 - 1 / v.z)};
}

} // namespace gallery
