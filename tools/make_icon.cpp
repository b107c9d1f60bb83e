// Writes the program's icon (gfx/icon.h) as a PNG of a size, or as SVG.
// Usage: make_icon OUTPUT SIZE   (SIZE 0 writes the scalable SVG)
#include <png.h>

#include "gfx/icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int write_png(const char* path, int size) {
    const std::vector<std::uint32_t> argb = gfx::icon_pixels(size);
    std::vector<png_byte> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i)
        for (int k = 0; k < 4; ++k) rgba[i * 4 + k] = static_cast<png_byte>(argb[i] >> (k == 3 ? 24 : 16 - 8 * k));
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
    const std::vector<gfx::IconTriangle> parts = gfx::icon_triangles(gfx::icon_levels(0));
    std::FILE* out = std::fopen(path, "w");
    if (!out) return 1;
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                 "<rect width=\"256\" height=\"256\" rx=\"%g\" fill=\"#00ffff\"/>\n<path fill=\"#2f4f4f\" d=\"",
                 gfx::icon_corner * 256);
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
