// The program's icon: Sierpinski's triangle in the drawings' dark grey on a
// rounded cyan square, with as many levels as the size can show. Drawn by
// the window for its desktop, and by the icon tool for the installed files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gfx {

struct IconPoint {
    double x, y;  // in units of the icon's side
};
using IconTriangle = std::array<IconPoint, 3>;

inline constexpr double icon_corner = 0.18;  // the square's corner radius

// How many levels of the triangle a size shows (0: the scalable picture):
// the smallest triangles stay at least about two pixels across.
int icon_levels(int size);

// The icon's filled triangles at that many levels.
std::vector<IconTriangle> icon_triangles(int levels);

// size x size pixels, row by row, as 0xAARRGGBB: each pixel's colour and
// cover are of 4 x 4 samples in the square and in the triangle.
std::vector<std::uint32_t> icon_pixels(int size);

}  // namespace gfx
