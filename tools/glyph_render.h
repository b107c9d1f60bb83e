// Renders a text style's glyphs with FreeType, as the glyph table holds
// them: each face scaled so that ascender to descender is the cell height,
// then stretched across so that its average letter advance is the cell
// width; digits and the underscore share one advance, so that a counter or a
// number field redrawn in place covers what it showed before. Used by the
// glyph tool and by the test that checks finer text against the fonts.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "gfx/text_styles.h"

struct RenderedGlyph {
    int advance = 0, left = 0, top = 0, width = 0, height = 0;
    std::vector<unsigned char> coverage;
};

// The glyphs of a style at `factor` times its size: the same face at factor
// times the pixel size, each glyph where factor times its place at size 1
// puts it (advances stay those of size 1), so that a finer table draws the
// same texts with sharper edges.
std::vector<RenderedGlyph> render_style(FT_Face face, gfx::TextStyle style, int factor);
