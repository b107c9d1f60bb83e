/*
 * Builds the icon in unit coordinates, so one geometry serves every size. Both recursions, collect
 * for the list of triangles and inside_levels for testing a single point, split the same three
 * corners by middle, and must split alike for the list and the pixels to agree. icon_pixels takes
 * its depth from icon_levels, while icon_triangles leaves that choice to its caller.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

constexpr IconPoint apex{0.5, 0.15}, left{0.1, 0.85}, right{0.9, 0.85};
constexpr std::uint32_t cyan[3] = {0, 255, 255}, grey[3] = {47, 79, 79};

IconPoint middle(IconPoint a, IconPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Gives 3^level triangles, leaving out the middle one at each split. level must start at 0 or
// above, since only 0 ends the recursion.
void collect(IconPoint a, IconPoint b, IconPoint c, int level, std::vector<IconTriangle>& out) {
    if (level == 0) {
        out.push_back({a, b, c});
        return;
    }
    const IconPoint ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    collect(a, ab, ca, level - 1, out);
    collect(ab, b, bc, level - 1, out);
    collect(ca, bc, c, level - 1, out);
}

bool inside_triangle(IconPoint a, IconPoint b, IconPoint c, IconPoint p) {
    // The cross product's sign tells on which side of u-v the point lies. Accepting all signs
    // alike in either direction makes the corners' order irrelevant, and zero keeps points on an
    // edge inside.
    const auto side = [&](IconPoint u, IconPoint v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const double d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

// Whether p lies in one of the triangles `collect` gives, found by descending
// only into the parts that hold it.
bool inside_levels(IconPoint a, IconPoint b, IconPoint c, int level, IconPoint p) {
    if (!inside_triangle(a, b, c, p)) return false;
    if (level == 0) return true;
    const IconPoint ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    return inside_levels(a, ab, ca, level - 1, p) || inside_levels(ab, b, bc, level - 1, p) ||
           inside_levels(ca, bc, c, level - 1, p);
}

bool inside_rounded_square(IconPoint p) {
    // The nearest point of the inner square, 0.18 to 0.82 each way: (0.05, 0.5) is 0.13 from it
    // and inside, (0.05, 0.05) about 0.184 and outside.
    const double cx = std::clamp(p.x, icon_corner, 1 - icon_corner), cy = std::clamp(p.y, icon_corner, 1 - icon_corner);
    return p.x >= 0 && p.y >= 0 && p.x <= 1 && p.y <= 1 && std::hypot(p.x - cx, p.y - cy) <= icon_corner;
}

}  // namespace

int icon_levels(int size) {
    // 0.8 is the triangle's base. Size 48 gives log2(12.8), cut to 3 levels. Size 0 is taken first
    // because its logarithm is not finite.
    return size == 0 ? 6 : std::clamp(static_cast<int>(std::log2(size * 0.8 / 3)), 1, 7);
}

std::vector<IconTriangle> icon_triangles(int levels) {
    std::vector<IconTriangle> out;
    collect(apex, left, right, levels, out);
    return out;
}

std::vector<std::uint32_t> icon_pixels(int size) {
    const int levels = icon_levels(size);
    constexpr int samples = 4;  // per pixel and direction
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int in_square = 0, in_triangle = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const IconPoint p{(x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size};
                    if (!inside_rounded_square(p)) continue;
                    ++in_square;
                    in_triangle += inside_levels(apex, left, right, levels, p);
                }
            std::uint32_t argb = static_cast<std::uint32_t>(255 * in_square / (samples * samples)) << 24;
            for (int k = 0; k < 3; ++k) {
                // Averaged over the samples in the square only, so a half-covered edge pixel keeps
                // its full colour and only its alpha falls. With 8 samples in the square and 2 of
                // them in the triangle, green is (255 * 6 + 79 * 2) / 8 = 211.
                const std::uint32_t mixed =
                    in_square ? (cyan[k] * static_cast<std::uint32_t>(in_square - in_triangle) +
                                 grey[k] * static_cast<std::uint32_t>(in_triangle)) / static_cast<std::uint32_t>(in_square)
                              : 0;
                argb |= mixed << (16 - 8 * k);
            }
            pixels[static_cast<std::size_t>(y) * size + x] = argb;
        }
    return pixels;
}

}  // namespace gfx
