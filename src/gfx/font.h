// The glyphs behind the font numbers, from the glyph table linked into the
// program. Each (font, size) pair has a fixed cell height; every character
// has its own advance, and digits and the underscore share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text_styles.h"

namespace gfx {

struct Glyph {
    int advance = 0;
    int left = 0;  // coverage offset from the cell's top-left corner
    int top = 0;
    int width = 0;
    int height = 0;
    const std::uint8_t* coverage = nullptr;  // width * height, 0-255

    // A pixel of the page counts as ink where the glyph covers at least half of it.
    bool ink(int x, int y) const { return coverage[y * width + x] >= 128; }
};

// Where a character's glyph lies among a style's glyphs: control codes and
// codes without a glyph show as blank cells of a space's width.
constexpr int glyph_index(unsigned char code) {
    return code < first_glyph || code > last_glyph ? ' ' - first_glyph : code - first_glyph;
}

// The width of a text, given a style's advances, and its length.
inline int measure(const std::int16_t* advances, const char* text, std::size_t& length) {
    int w = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (; *p; ++p) w += advances[*p];
    length = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(text));
    return w;
}

// A glyph at a finer factor, placed in device pixels from factor times its
// cell's corner: coverage in fifteenths, or none where the style has no
// finer glyph for the character (it is then drawn from its size-1 glyph).
struct FineGlyph {
    int left = 0, top = 0, width = 0, height = 0;
    const std::uint8_t* coverage = nullptr;  // width * height, 0-15
};

class FontSet {
public:
    // The glyphs_per_style glyphs of a style. Inline: every text asks.
    const Glyph* glyphs(TextStyle style) { return last_glyphs_ && style == last_style_ ? last_glyphs_ : find(style); }
    // The advance of every code 0-255 in a style, for measuring texts.
    const std::int16_t* advances(TextStyle style) {
        const Glyph* g = glyphs(style);
        return advances_[(g - glyphs_[0]) / glyphs_per_style];
    }
    int height(TextStyle style) { return cell_size(normalised(style)).height; }
    int width(TextStyle style, const char* text) {
        std::size_t length;
        return measure(advances(style), text, length);
    }

    // The glyphs_per_style finer glyphs of a style at factor 2 or 3,
    // decoded from the table the first time a factor is asked for.
    const FineGlyph* fine_glyphs(TextStyle style, int factor);

private:
    const Glyph* find(TextStyle style);
    struct FineTable {
        std::vector<std::uint8_t> coverage;
        std::vector<FineGlyph> glyphs;  // table_style_count * glyphs_per_style
    };
    FineTable fine_[2];

    Glyph glyphs_[table_style_count][glyphs_per_style];
    std::int16_t advances_[table_style_count][256];
    bool ready_ = false;
    TextStyle last_style_{-1, -1};  // the style asked for last, found without a search
    const Glyph* last_glyphs_ = nullptr;
};

}  // namespace gfx
