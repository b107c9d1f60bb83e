#include "font.h"

#include <cstdlib>

#include "glyph_table.h"

namespace gfx {

// The glyphs of the table style standing in for `style`.
const Glyph* FontSet::find(TextStyle style) {
    if (!ready_) {
        for (int s = 0; s < table_style_count; ++s)
            for (int c = 0; c < glyphs_per_style; ++c) {
                const glyphs::Entry& e = glyphs::entries[s * glyphs_per_style + c];
                glyphs_[s][c] = {e.advance, e.left, e.top, e.width, e.height, glyphs::coverage + e.offset};
            }
        for (int s = 0; s < table_style_count; ++s)
            for (int code = 0; code < 256; ++code)
                advances_[s][code] = static_cast<std::int16_t>(glyphs_[s][glyph_index(static_cast<unsigned char>(code))].advance);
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

}  // namespace gfx
