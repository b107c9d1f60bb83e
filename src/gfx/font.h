// The glyphs behind the font numbers, from the glyph table linked into the
// program. Each (font, size) pair has a fixed cell height; every character
// has its own advance, and digits and the underscore share one.
#pragma once

#include <cstdint>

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

class FontSet {
public:
    const Glyph& glyph(TextStyle style, unsigned char code);
    int height(TextStyle style) { return cell_size(normalised(style)).height; }
    int width(TextStyle style, const char* text);

private:
    // The glyphs of the table style standing in for `style`.
    const Glyph* glyphs_for(TextStyle style);

    Glyph glyphs_[table_style_count][glyphs_per_style];
    bool ready_ = false;
    TextStyle last_style_{-1, -1};  // the style asked for last, found without a search
    const Glyph* last_glyphs_ = nullptr;
};

}  // namespace gfx
