#include "font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

enum FaceIndex { sans = 0, script = 1, mono = 2 };

struct FaceChoice {
    const char* pattern;
    const char* description;
};

constexpr FaceChoice face_choices[] = {
    {"DejaVu Sans", "a sans-serif font (fonts-dejavu-core)"},
    {"Dancing Script", "a script font (fonts-dancingscript)"},
    {"DejaVu Sans Mono", "a monospaced font (fonts-dejavu-core)"},
};

FaceIndex face_for(int font) {
    switch (font) {
        case 0:
        case 2: return mono;
        case 5: return script;
        default: return sans;
    }
}

// Heights and average widths of the stroked fonts' sizes 1-10.
constexpr int stroked_heights[10] = {16, 21, 24, 32, 42, 50, 64, 84, 100, 128};
constexpr int stroked_widths[10] = {9, 12, 14, 19, 25, 29, 37, 49, 58, 74};

std::string find_font_file(const char* pattern) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}

}  // namespace

TextStyle normalised(TextStyle style) {
    style.size = std::clamp(style.size, 1, 10);
    return style;
}

CellSize cell_size(TextStyle style) {
    const int s = normalised(style).size;
    switch (style.font) {
        case 0: return {8 * s, 8 * s};
        case 2: return {(24 * s + 5) / 10, (36 * s + 5) / 10};
        default: return {stroked_widths[s - 1], stroked_heights[s - 1]};
    }
}

struct FontSet::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

struct FontSet::Sized {
    std::array<std::unique_ptr<Glyph>, 256> glyphs;
    FT_Face face = nullptr;
    int pixel_width = 0;
    int pixel_height = 0;
    int baseline = 0;
    int cell_height = 0;
    int digit_advance = 0;
};

FontSet::FontSet() = default;

FontSet::~FontSet() {
    sized_.clear();
    for (auto& f : faces_) f.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontSet::load(std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start the FreeType font renderer";
        return false;
    }
    library_ = library;
    if (!FcInit()) {
        error = "cannot read the fontconfig configuration";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string path = find_font_file(face_choices[i].pattern);
        auto face = std::make_unique<Face>();
        if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face)) {
            error = std::string("no usable font found: needs ") + face_choices[i].description;
            return false;
        }
        faces_[i] = std::move(face);
    }
    return true;
}

FontSet::Sized& FontSet::sized(TextStyle style) {
    if (last_sized_ && style == last_style_) return *last_sized_;
    style = normalised(style);
    auto& slot = sized_[style];
    if (slot) {
        last_style_ = style;
        last_sized_ = slot.get();
        return *slot;
    }
    slot = std::make_unique<Sized>();
    Sized& s = *slot;
    const CellSize cell = cell_size(style);
    FT_Face face = faces_[face_for(style.font)]->face;
    s.face = face;
    s.cell_height = cell.height;

    // Fit ascender to descender into the cell height, then stretch the face
    // horizontally so that its average letter advance is the cell width.
    const double units = face->ascender - face->descender;
    s.pixel_height = std::max(1, static_cast<int>(std::floor(cell.height * face->units_per_EM / units)));
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(s.pixel_height), static_cast<FT_UInt>(s.pixel_height));
    const char* sample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    double total = 0;
    int count = 0;
    for (const char* p = sample; *p; ++p) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*p), FT_LOAD_NO_HINTING) == 0) {
            total += static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
            ++count;
        }
    }
    const double average = count ? total / count : s.pixel_height / 2.0;
    s.pixel_width = std::max(1, static_cast<int>(std::lround(s.pixel_height * cell.width / average)));
    s.baseline =
        static_cast<int>(std::lround(face->ascender * s.pixel_height / static_cast<double>(face->units_per_EM)));
    // Digits and the underscore share one advance, so that a counter or a
    // number field redrawn in place always covers what it showed before.
    const std::string same_width = "0123456789_";
    s.digit_advance = 0;
    for (unsigned char d : same_width) s.digit_advance = std::max(s.digit_advance, glyph(style, d).advance);
    for (unsigned char d : same_width) {
        Glyph& g = *s.glyphs[d];
        g.left += (s.digit_advance - g.advance) / 2;
        g.advance = s.digit_advance;
    }
    return s;
}

const Glyph& FontSet::glyph(TextStyle style, unsigned char code) {
    Sized& s = sized(style);
    auto& slot = s.glyphs[code];
    if (slot) return *slot;
    slot = std::make_unique<Glyph>();
    Glyph& g = *slot;
    FT_Face face = s.face;
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(s.pixel_width), static_cast<FT_UInt>(s.pixel_height));
    // Control codes show as blank cells of a space's width.
    const bool printable = code >= 32 && !(code >= 127 && code < 160);
    const FT_ULong character = printable ? code : ' ';
    if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
        g.advance = cell_size(style).width;
        return g;
    }
    const FT_GlyphSlot slot_glyph = face->glyph;
    g.advance = static_cast<int>((slot_glyph->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot_glyph->bitmap;
    if (!printable || character == ' ' || bm.width == 0 || bm.rows == 0) return g;
    g.left = slot_glyph->bitmap_left;
    g.top = s.baseline - slot_glyph->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.ink.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x)
            g.ink[static_cast<std::size_t>(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return g;
}

int FontSet::width(TextStyle style, const char* text) {
    int w = 0;
    const Sized& s = sized(style);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const auto& cached = s.glyphs[*p];
        w += cached ? cached->advance : glyph(style, *p).advance;
    }
    return w;
}

}  // namespace gfx
