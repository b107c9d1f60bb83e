// Renders the glyphs of every table style with FreeType into the C++ source of
// the glyph table. Each face is scaled so that ascender to descender is the
// cell height, then stretched across so that its average letter advance is
// the cell width; digits and the underscore share one advance, so that a
// counter or a number field redrawn in place covers what it showed before.
// Usage: make_glyphs OUTPUT SANS_FONT SCRIPT_FONT MONO_FONT
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/glyph_table.h"
#include "gfx/text_styles.h"

namespace {

struct Glyph {
    int advance = 0, left = 0, top = 0, width = 0, height = 0;
    std::vector<unsigned char> coverage;
};

// The glyphs of a style at `factor` times its size: the same face at factor
// times the pixel size, each glyph where factor times its place at size 1
// puts it, so that a finer table draws the same texts with sharper edges.
std::vector<Glyph> render_style(FT_Face face, gfx::TextStyle style, int factor) {
    const gfx::CellSize cell = gfx::cell_size(style);
    const double units = face->ascender - face->descender;
    const int pixel_height = std::max(1, static_cast<int>(std::floor(cell.height * face->units_per_EM / units)));
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(pixel_height), static_cast<FT_UInt>(pixel_height));
    double total = 0;
    int count = 0;
    for (const char* p = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"; *p; ++p) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*p), FT_LOAD_NO_HINTING) == 0) {
            total += static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
            ++count;
        }
    }
    const double average = count ? total / count : pixel_height / 2.0;
    const int pixel_width = std::max(1, static_cast<int>(std::lround(pixel_height * cell.width / average)));
    const int fine_width = pixel_width * factor, fine_height = pixel_height * factor;
    const int fine_baseline = static_cast<int>(std::lround(face->ascender * fine_height / double(face->units_per_EM)));
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(pixel_width), static_cast<FT_UInt>(pixel_height));

    std::vector<Glyph> glyphs(gfx::glyphs_per_style);
    for (int code = gfx::first_glyph; code <= gfx::last_glyph; ++code) {
        Glyph& g = glyphs[code - gfx::first_glyph];
        // At small sizes the script face's comma is a dot of two pixels:
        // drawn larger about its baseline, it still reads as a comma.
        const bool enlarged = code == ',' && gfx::face_of(style.font) == gfx::Face::script && cell.height < 32;
        const double enlarge = enlarged ? 1.8 : 1;
        const auto load = [&](int width, int height, FT_Int32 flags) {
            FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::lround(width * enlarge)),
                               static_cast<FT_UInt>(std::lround(height * enlarge)));
            return FT_Load_Char(face, static_cast<FT_ULong>(code), flags | FT_LOAD_TARGET_LIGHT);
        };
        if (load(pixel_width, pixel_height, FT_LOAD_DEFAULT) != 0) {
            g.advance = cell.width;
            continue;
        }
        g.advance = static_cast<int>(std::lround(static_cast<double>(face->glyph->advance.x) / 64.0 / enlarge));
        if (load(fine_width, fine_height, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (code == ' ' || bm.width == 0 || bm.rows == 0) continue;
        g.left = slot->bitmap_left;
        g.top = fine_baseline - slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) g.coverage.push_back(bm.buffer[y * bm.pitch + x]);
    }
    int shared = 0;
    const std::string same_width = "0123456789_";
    for (unsigned char c : same_width) shared = std::max(shared, glyphs[c - gfx::first_glyph].advance);
    for (unsigned char c : same_width) {
        Glyph& g = glyphs[c - gfx::first_glyph];
        g.left += (shared - g.advance) / 2 * factor;
        g.advance = shared;
    }
    return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_glyphs OUTPUT SANS_FONT SCRIPT_FONT MONO_FONT\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    FT_Face faces[3];
    for (int i = 0; i < 3; ++i) {
        if (FT_New_Face(library, argv[2 + i], 0, &faces[i]) != 0) {
            std::fprintf(stderr, "make_glyphs: cannot open %s\n", argv[2 + i]);
            return 1;
        }
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "make_glyphs: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by tools/make_glyphs from DejaVu Sans, Dancing Script and DejaVu Sans Mono.\n");
    std::fprintf(out, "// clang-format off\n#include \"glyph_table.h\"\n\nnamespace gfx::glyphs {\n\n");
    // Size 1 in bytes of coverage; the finer factors run-length coded, and
    // without the glyphs a style has no finer glyphs for.
    for (const int factor : {1, 2, 3}) {
        std::vector<unsigned char> coverage;
        const char* const suffix = factor == 1 ? "" : factor == 2 ? "_2" : "_3";
        std::fprintf(out, "const Entry entries%s[] = {\n", suffix);
        for (int s = 0; s < gfx::table_style_count; ++s) {
            const gfx::TextStyle style = gfx::table_styles[s];
            std::fprintf(out, "// font %d, size %d\n", style.font, style.size);
            const auto glyphs = render_style(faces[static_cast<int>(gfx::face_of(style.font))], style, factor);
            for (int code = gfx::first_glyph; code <= gfx::last_glyph; ++code) {
                const Glyph& g = glyphs[code - gfx::first_glyph];
                if (factor > 1 && !gfx::has_fine_glyph(s, static_cast<unsigned char>(code))) {
                    std::fprintf(out, "{%d,0,0,0,0,%u},\n", g.advance, gfx::glyphs::no_glyph);
                    continue;
                }
                std::fprintf(out, "{%d,%d,%d,%d,%d,%zu},\n", g.advance, g.left, g.top, g.width, g.height,
                             coverage.size());
                if (factor == 1) {
                    coverage.insert(coverage.end(), g.coverage.begin(), g.coverage.end());
                    continue;
                }
                for (std::size_t i = 0; i < g.coverage.size();) {
                    const int value = (g.coverage[i] * 15 + 127) / 255;
                    std::size_t run = 1;
                    if (value == 0 || value == 15)
                        while (i + run < g.coverage.size() && run < gfx::longest_run &&
                               (g.coverage[i + run] * 15 + 127) / 255 == value)
                            ++run;
                    coverage.push_back(static_cast<unsigned char>(
                        value == 0 ? gfx::zero_runs + run - 1 : value == 15 ? gfx::full_runs + run - 1 : value));
                    i += run;
                }
            }
        }
        std::fprintf(out, "};\n\nconst std::uint8_t coverage%s[] = {\n", suffix);
        for (std::size_t i = 0; i < coverage.size(); ++i)
            std::fprintf(out, "%d,%s", coverage[i], i % 32 == 31 || i + 1 == coverage.size() ? "\n" : "");
        std::fprintf(out, "};\n\n");
    }
    std::fprintf(out, "}  // namespace gfx::glyphs\n");
    for (FT_Face f : faces) FT_Done_Face(f);
    FT_Done_FreeType(library);
    return std::fclose(out) == 0 ? 0 : 1;
}
