// The plain values that cross the boundary between the host and a renderer.
#pragma once

#include <cstdint>

#if !defined(_WIN32)
#define KORVEL_API __attribute__((visibility("default")))
#elif defined(KORVEL_BUILDING)
#define KORVEL_API __declspec(dllexport)
#else
#define KORVEL_API __declspec(dllimport)
#endif

// Device coordinates: y grows upwards, z is the depth.
struct KT_DCI_Point {
    int x, y, z;
};

struct KT_Point {
    float x, y, z;
};

struct KT_Point_D {
    double x, y, z;
};

struct KT_Vector {
    float x, y, z;
};

// Texture coordinates as fractions of the image; v = 0 is its bottom row.
struct KT_Parameter {
    float u, v, w;
};

struct KT_Int_XY {
    int x, y;
};

struct KT_Int_RGB {
    int red, green, blue;
};

// All four bounds are inclusive.
struct KT_Int_Rectangle {
    int xmin, xmax, ymin, ymax;
};

// Laid out like a 32-bit pixel: the word 0xAARRGGBB.
struct KT_RGB32 {
    std::uint8_t blue, green, red, alpha;
};
