// The glyphs of every table style, rendered once from the fonts by
// tools/make_glyphs and linked into the program, so that what it draws does
// not depend on the fonts a machine happens to have.
#pragma once

#include <cstdint>

namespace gfx::glyphs {

struct Entry {
    std::int16_t advance;
    std::int16_t left, top;  // coverage offset from the cell's top-left corner
    std::int16_t width, height;
    std::uint32_t offset;  // into coverage: width * height bytes, 0-255, row by row
};

// glyphs_per_style entries per table style, in table order: at size 1 with
// coverage in bytes, and at the finer factors 2 and 3 with
// run-length coded coverage and this offset where a style has no finer glyph.
inline constexpr std::uint32_t no_glyph = 0xFFFFFFFF;
extern const Entry entries[];
extern const std::uint8_t coverage[];
extern const Entry entries_2[];
extern const std::uint8_t coverage_2[];
extern const Entry entries_3[];
extern const std::uint8_t coverage_3[];

}  // namespace gfx::glyphs
