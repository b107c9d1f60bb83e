// Renders the glyphs of every table style with FreeType (glyph_render.h) into
// the C++ source of the glyph table, at size 1 and at the finer factors.
// Usage: make_glyphs OUTPUT SANS_FONT SCRIPT_FONT MONO_FONT
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/glyph_table.h"
#include "gfx/text_styles.h"
#include "glyph_render.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_glyphs OUTPUT SANS_FONT SCRIPT_FONT MONO_FONT\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    FT_Face faces[3];
    // The faces are later picked by the number of gfx::Face, so the order of the font arguments
    // has to match that enum.
    for (int i = 0; i < 3; ++i) {
        if (FT_New_Face(library, argv[2 + i], 0, &faces[i]) != 0) {
            std::fprintf(stderr, "make_glyphs: cannot open %s\n", argv[2 + i]);
            return 1;
        }
    }
    // Opened only once every font has loaded, so a bad font path leaves an existing output file as
    // it was.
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
        // Starts empty for each factor, because the offsets in an entries array count from the
        // start of the coverage array with the same suffix.
        std::vector<unsigned char> coverage;
        const char* const suffix = factor == 1 ? "" : factor == 2 ? "_2" : "_3";
        std::fprintf(out, "const Entry entries%s[] = {\n", suffix);
        for (int s = 0; s < gfx::table_style_count; ++s) {
            const gfx::TextStyle style = gfx::table_styles[s];
            std::fprintf(out, "// font %d, size %d\n", style.font, style.size);
            const auto glyphs = render_style(faces[static_cast<int>(gfx::face_of(style.font))], style, factor);
            for (int code = gfx::first_glyph; code <= gfx::last_glyph; ++code) {
                const RenderedGlyph& g = glyphs[code - gfx::first_glyph];
                // The style is rendered even for glyphs left out here, since their entries still
                // carry the advance; no_glyph takes the place of the offset.
                if (factor > 1 && !gfx::has_fine_glyph(s, static_cast<unsigned char>(code))) {
                    std::fprintf(out, "{%d,0,0,0,0,%u},\n", g.advance, gfx::glyphs::no_glyph);
                    continue;
                }
                // The size before this glyph's bytes are added is its offset. At finer factors it
                // counts coded bytes, not pixels.
                std::fprintf(out, "{%d,%d,%d,%d,%d,%zu},\n", g.advance, g.left, g.top, g.width, g.height,
                             coverage.size());
                if (factor == 1) {
                    coverage.insert(coverage.end(), g.coverage.begin(), g.coverage.end());
                    continue;
                }
                // Runs end with the glyph, so each one can be decoded from its own offset without
                // its neighbours.
                for (std::size_t i = 0; i < g.coverage.size();) {
                    // Scales 0 to 255 down to 0 to 15, rounding to the nearest: 8 becomes 0, 9
                    // becomes 1 and 128 becomes 8.
                    const int value = (g.coverage[i] * 15 + 127) / 255;
                    std::size_t run = 1;
                    // Just the two extremes are gathered into runs; a value from 1 to 14 takes one
                    // byte per pixel, with run left at 1.
                    if (value == 0 || value == 15)
                        while (i + run < g.coverage.size() && run < gfx::longest_run &&
                               (g.coverage[i + run] * 15 + 127) / 255 == value)
                            ++run;
                    // Runs are stored less one, as none is empty: five clear pixels become
                    // zero_runs + 4. The cap at longest_run limits what is added to either base to
                    // longest_run - 1.
                    coverage.push_back(static_cast<unsigned char>(value == 0    ? gfx::zero_runs + run - 1
                                                                  : value == 15 ? gfx::full_runs + run - 1
                                                                                : value));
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
    // The faces go before the library, because FT_Done_FreeType frees any still open and releasing
    // them afterwards would touch freed memory.
    for (FT_Face f : faces) FT_Done_Face(f);
    FT_Done_FreeType(library);
    // Closing flushes the last buffered output, so a write that fails there still gives a failing
    // exit code.
    return std::fclose(out) == 0 ? 0 : 1;
}
