// Draws the program's icon: Sierpinski's triangle in the drawings' dark grey
// on a rounded cyan square, with as many levels as the size can show.
// Usage: make_icon OUTPUT SIZE   (SIZE 0 writes the scalable SVG)
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct P {
    double x, y;
};

// In units of the icon's side.
constexpr P apex{0.5, 0.15}, left{0.1, 0.85}, right{0.9, 0.85};
constexpr double corner = 0.18;
constexpr unsigned char cyan[3] = {0, 255, 255}, grey[3] = {47, 79, 79};

// The smallest triangles stay at least about two pixels across.
int levels_for(int size) { return size == 0 ? 6 : std::clamp(static_cast<int>(std::log2(size * 0.8 / 3)), 1, 7); }

void triangles(P a, P b, P c, int level, std::vector<std::array<P, 3>>& out) {
    if (level == 0) {
        out.push_back({a, b, c});
        return;
    }
    const P ab{(a.x + b.x) / 2, (a.y + b.y) / 2}, bc{(b.x + c.x) / 2, (b.y + c.y) / 2},
        ca{(c.x + a.x) / 2, (c.y + a.y) / 2};
    triangles(a, ab, ca, level - 1, out);
    triangles(ab, b, bc, level - 1, out);
    triangles(ca, bc, c, level - 1, out);
}

bool inside_triangle(const std::array<P, 3>& t, P p) {
    const auto side = [&](P a, P b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const double d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

bool inside_rounded_square(P p) {
    const double cx = std::clamp(p.x, corner, 1 - corner), cy = std::clamp(p.y, corner, 1 - corner);
    return p.x >= 0 && p.y >= 0 && p.x <= 1 && p.y <= 1 && std::hypot(p.x - cx, p.y - cy) <= corner;
}

int write_png(const char* path, int size) {
    std::vector<std::array<P, 3>> parts;
    triangles(apex, left, right, levels_for(size), parts);
    constexpr int samples = 4;  // per pixel and direction
    std::vector<png_byte> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int in_square = 0, in_triangle = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const P p{(x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size};
                    if (!inside_rounded_square(p)) continue;
                    ++in_square;
                    in_triangle += std::any_of(parts.begin(), parts.end(), [&](auto& t) { return inside_triangle(t, p); });
                }
            png_byte* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int k = 0; k < 3; ++k) {
                const int mixed = in_square ? (cyan[k] * (in_square - in_triangle) + grey[k] * in_triangle) / in_square : 0;
                out[k] = static_cast<png_byte>(mixed);
            }
            out[3] = static_cast<png_byte>(255 * in_square / (samples * samples));
        }
    // A pixel's colour comes of how many of its samples fall in the square
    // and in the triangle: at most 153 colours, so the picture is stored
    // with a palette, without loss and a fraction of the size.
    std::vector<std::array<png_byte, 4>> palette;
    std::vector<png_byte> indices(static_cast<std::size_t>(size) * size);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::array<png_byte, 4> colour{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        auto at = std::find(palette.begin(), palette.end(), colour);
        if (at == palette.end()) at = palette.insert(palette.end(), colour);
        indices[i] = static_cast<png_byte>(at - palette.begin());
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    if (!png_image_write_to_file(&image, path, 0, indices.data(), 0, palette.data())) {
        std::fprintf(stderr, "make_icon: cannot write %s: %s\n", path, image.message);
        return 1;
    }
    return 0;
}

int write_svg(const char* path) {
    std::vector<std::array<P, 3>> parts;
    triangles(apex, left, right, levels_for(0), parts);
    std::FILE* out = std::fopen(path, "w");
    if (!out) return 1;
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                 "<rect width=\"256\" height=\"256\" rx=\"%g\" fill=\"#00ffff\"/>\n<path fill=\"#2f4f4f\" d=\"",
                 corner * 256);
    for (const auto& t : parts)
        std::fprintf(out, "M%.2f %.2fL%.2f %.2fL%.2f %.2fZ", t[0].x * 256, t[0].y * 256, t[1].x * 256, t[1].y * 256,
                     t[2].x * 256, t[2].y * 256);
    std::fprintf(out, "\"/>\n</svg>\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    return size == 0 ? write_svg(argv[1]) : write_png(argv[1], size);
}
