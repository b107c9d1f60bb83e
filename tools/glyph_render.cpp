/*
 * Measures a face first and draws it second. The average unhinted advance of the 52 letters fixes
 * one pixel width and height per style; each code is then loaded at size 1 for its advance and at
 * the finer size for its bitmap. Every load overwrites the face's one glyph slot, so values are
 * read out before the next. The face is left at the last size set.
 */
#include "glyph_render.h"

#include <algorithm>
#include <cmath>
#include <string>

std::vector<RenderedGlyph> render_style(FT_Face face, gfx::TextStyle style, int factor) {
    const gfx::CellSize cell = gfx::cell_size(style);
    const double units = face->ascender - face->descender;
    // Rounding down keeps ascender to descender within the cell: with 2048 units per EM, a span of
    // 2384 and a cell 16 high, 13.7 becomes 13.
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
    // A height of 13 with letters averaging 6.5 in a cell 8 wide gives a width of 16.
    const int pixel_width = std::max(1, static_cast<int>(std::lround(pixel_height * cell.width / average)));
    const int fine_width = pixel_width * factor, fine_height = pixel_height * factor;
    const int fine_baseline = static_cast<int>(std::lround(face->ascender * fine_height / double(face->units_per_EM)));

    std::vector<RenderedGlyph> glyphs(gfx::glyphs_per_style);
    for (int code = gfx::first_glyph; code <= gfx::last_glyph; ++code) {
        RenderedGlyph& g = glyphs[code - gfx::first_glyph];
        // At small sizes the script face's comma is a dot of two pixels:
        // drawn larger about its baseline, it still reads as a comma.
        const bool enlarged = code == ',' && gfx::face_of(style.font) == gfx::Face::script && cell.height < 32;
        const double enlarge = enlarged ? 1.8 : 1;
        const auto load = [&](int width, int height, FT_Int32 flags) {
            FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::lround(width * enlarge)),
                               static_cast<FT_UInt>(std::lround(height * enlarge)));
            return FT_Load_Char(face, static_cast<FT_ULong>(code), flags | FT_LOAD_TARGET_LIGHT);
        };
        // A code that fails to load still advances by a cell and has no bitmap.
        if (load(pixel_width, pixel_height, FT_LOAD_DEFAULT) != 0) {
            g.advance = cell.width;
            continue;
        }
        // The advance is in 64ths of a pixel; dividing by the enlargement keeps the bigger comma
        // from taking more room.
        g.advance = static_cast<int>(std::lround(static_cast<double>(face->glyph->advance.x) / 64.0 / enlarge));
        if (load(fine_width, fine_height, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (code == ' ' || bm.width == 0 || bm.rows == 0) continue;
        g.left = slot->bitmap_left;
        // FreeType counts bitmap_top upwards from the baseline, top counts downwards from the
        // cell's top: baseline 36 and bitmap_top 30 give 6.
        g.top = fine_baseline - slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        // Rows are stepped by pitch, which may exceed the width, and stored without padding.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) g.coverage.push_back(bm.buffer[y * bm.pitch + x]);
    }
    int shared = 0;
    const std::string same_width = "0123456789_";
    for (unsigned char c : same_width) shared = std::max(shared, glyphs[c - gfx::first_glyph].advance);
    for (unsigned char c : same_width) {
        RenderedGlyph& g = glyphs[c - gfx::first_glyph];
        // Halving before multiplying shifts by whole size 1 pixels, so all factors agree: a
        // shortfall of 3 at factor 3 moves 3 fine pixels, not 4.
        g.left += (shared - g.advance) / 2 * factor;
        g.advance = shared;
    }
    return glyphs;
}
