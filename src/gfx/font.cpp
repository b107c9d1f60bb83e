/*
 * Turns a text style into glyph tables, at page size and at the finer factors 2 and 3. The first
 * lookup fills the size-1 glyphs and advances from the linked table; later ones search for the
 * closest table style and remember the answer. Finer glyphs are decoded per factor on first use
 * and share the style order of the size-1 glyphs, so one style index serves both.
 */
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
        // Needs the glyphs filled above. Codes without a glyph take the space's advance, so a text
        // can be measured with any byte value as index.
        for (int s = 0; s < table_style_count; ++s)
            for (int code = 0; code < 256; ++code)
                advances_[s][code] =
                    static_cast<std::int16_t>(glyphs_[s][glyph_index(static_cast<unsigned char>(code))].advance);
        ready_ = true;
    }
    const TextStyle wanted = normalised(style);
    int best = 0, best_distance = 1 << 30;
    for (int s = 0; s < table_style_count; ++s) {
        const TextStyle t = table_styles[s];
        if (face_of(t.font) != face_of(wanted.font)) continue;
        // An exact match scores -1 and so beats another font of the same face at distance 0. On a
        // tie the earlier style stays: heights 16 and 24 are both 4 from 20.
        const int distance = t.font == wanted.font && t.size == wanted.size
                                 ? -1
                                 : std::abs(cell_size(t).height - cell_size(wanted).height);
        if (distance < best_distance) {
            best = s;
            best_distance = distance;
        }
    }
    // Kept as asked, not normalised, because glyphs() compares it with the raw style.
    last_style_ = style;
    last_glyphs_ = glyphs_[best];
    return last_glyphs_;
}

const FineGlyph* FontSet::fine_glyphs(TextStyle style, int factor) {
    const int style_index = static_cast<int>((glyphs(style) - glyphs_[0]) / glyphs_per_style);
    FineTable& table = fine_[factor == 2 ? 0 : 1];
    if (table.glyphs.empty()) {
        const glyphs::Entry* entries = factor == 2 ? glyphs::entries_2 : glyphs::entries_3;
        const std::uint8_t* coded = factor == 2 ? glyphs::coverage_2 : glyphs::coverage_3;
        const int count = table_style_count * glyphs_per_style;
        // Offsets rather than pointers, since coverage may reallocate while it grows.
        std::vector<std::size_t> starts(static_cast<std::size_t>(count));
        for (int g = 0; g < count; ++g) {
            const glyphs::Entry& e = entries[g];
            starts[g] = table.coverage.size();
            if (e.offset == glyphs::no_glyph) continue;
            const std::size_t values = static_cast<std::size_t>(e.width) * e.height;
            for (const std::uint8_t* c = coded + e.offset; table.coverage.size() - starts[g] < values; ++c) {
                if (*c < zero_runs) {
                    table.coverage.push_back(*c);
                } else {
                    const bool full = *c >= full_runs;
                    // A run byte holds its length less one: full_runs + 4 gives five values of 15.
                    table.coverage.insert(table.coverage.end(), *c - (full ? full_runs : zero_runs) + 1u,
                                          full ? 15 : 0);
                }
            }
        }
        for (int g = 0; g < count; ++g) {
            const glyphs::Entry& e = entries[g];
            table.glyphs.push_back({e.left, e.top, e.width, e.height,
                                    e.offset == glyphs::no_glyph ? nullptr : table.coverage.data() + starts[g]});
        }
    }
    return &table.glyphs[static_cast<std::size_t>(style_index) * glyphs_per_style];
}

}  // namespace gfx
