// The text styles the layer draws: which face stands behind each font number,
// the character cell each (font, size) is laid out for, and the styles whose
// glyphs are rendered into the glyph table.
#pragma once

#include <algorithm>
#include <iterator>

namespace gfx {

struct TextStyle {
    int font = 0;
    int size = 1;
    bool operator==(const TextStyle&) const = default;
    auto operator<=>(const TextStyle&) const = default;
};

struct CellSize {
    int width;   // average advance
    int height;  // exact cell height
};

enum class Face { sans, script, mono };

// Fonts 0 and 2 are monospaced, 5 is the script face, every other is sans.
constexpr Face face_of(int font) { return font == 0 || font == 2 ? Face::mono : font == 5 ? Face::script : Face::sans; }

// Sizes outside 1-10 count as 1 or 10.
constexpr TextStyle normalised(TextStyle style) { return {style.font, std::clamp(style.size, 1, 10)}; }

constexpr CellSize cell_size(TextStyle style) {
    // Heights and average widths of the stroked fonts' sizes 1-10.
    constexpr int stroked_heights[10] = {16, 21, 24, 32, 42, 50, 64, 84, 100, 128};
    constexpr int stroked_widths[10] = {9, 12, 14, 19, 25, 29, 37, 49, 58, 74};
    const int s = normalised(style).size;
    switch (style.font) {
        case 0: return {8 * s, 8 * s};
        case 2: return {(24 * s + 5) / 10, (36 * s + 5) / 10};
        default: return {stroked_widths[s - 1], stroked_heights[s - 1]};
    }
}

// The styles the program draws in; any other style draws with the glyphs of
// the nearest of these in the same face.
inline constexpr TextStyle table_styles[] = {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {5, 2}, {2, 10}};
inline constexpr int table_style_count = static_cast<int>(std::size(table_styles));

// Characters with glyphs; every other code draws as a blank cell of a space.
inline constexpr int first_glyph = 32, last_glyph = 126;
inline constexpr int glyphs_per_style = last_glyph - first_glyph + 1;

// Windows that show a page pixel as 2 x 2 or 3 x 3 device pixels draw text
// from glyphs rendered at that factor. To keep the program small, the larger
// styles have finer glyphs only for the characters the program writes in
// them (titles, labels, credits); any other character there is drawn from
// its size-1 glyph, scaled. Null: every character.
inline constexpr const char* fine_characters[table_style_count] = {
    nullptr,                                                     // 3, 2: the explanation, the chooser
    nullptr,                                                     // 3, 3: menu, prompts, counters, pentagon labels
    "ABCD",                                                      // 3, 4: square labels
    "Chaos Game",                                                // 3, 5: the title
    "Yo, I heard you like fractals ABCDChose tignp=0123456789",  // 5, 2: caption, labels, prompt, counter
    "Made By Velmor Quastian",                                   // 2, 10: the credits
};
constexpr bool has_fine_glyph(int style_index, unsigned char code) {
    const char* chars = fine_characters[style_index];
    if (!chars) return true;
    for (; *chars; ++chars)
        if (static_cast<unsigned char>(*chars) == code) return true;
    return false;
}

// Finer coverage is stored in fifteenths, run-length coded: a byte 0-15 is
// one value, 16-135 a run of 1-120 zeros, 136-255 a run of 1-120 fifteens.
inline constexpr int zero_runs = 16, full_runs = 136, longest_run = 120;

}  // namespace gfx
