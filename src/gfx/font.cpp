#include "font.h"

#include <cstdlib>

#include "glyph_table.h"

namespace gfx {

const Glyph* FontSet::glyphs_for(TextStyle style) {
    if (last_glyphs_ && style == last_style_) return last_glyphs_;
    if (!ready_) {
        for (int s = 0; s < table_style_count; ++s)
            for (int c = 0; c < glyphs_per_style; ++c) {
                const glyphs::Entry& e = glyphs::entries[s * glyphs_per_style + c];
                glyphs_[s][c] = {e.advance, e.left, e.top, e.width, e.height, glyphs::coverage + e.offset};
            }
        ready_ = true;
    }
    const TextStyle wanted = normalised(style);
    int best = 0, best_distance = 1 << 30;
    for (int s = 0; s < table_style_count; ++s) {
        const TextStyle t = table_styles[s];
        if (face_of(t.font) != face_of(wanted.font)) continue;
        const int distance = t.font == wanted.font && t.size == wanted.size
                                 ? -1
                                 : std::abs(cell_size(t).height - cell_size(wanted).height);
        if (distance < best_distance) {
            best = s;
            best_distance = distance;
        }
    }
    last_style_ = style;
    last_glyphs_ = glyphs_[best];
    return last_glyphs_;
}

const Glyph& FontSet::glyph(TextStyle style, unsigned char code) {
    const Glyph* glyphs = glyphs_for(style);
    // Control codes and codes without a glyph show as blank cells of a space's width.
    if (code < first_glyph || code > last_glyph) code = ' ';
    return glyphs[code - first_glyph];
}

int FontSet::width(TextStyle style, const char* text) {
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) w += glyph(style, *p).advance;
    return w;
}

}  // namespace gfx
