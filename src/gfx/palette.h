// The sixteen colour numbers and the red, green, blue values they show as.
#pragma once

#include <array>
#include <cstdint>

namespace gfx {

struct Rgb {
    std::uint8_t r, g, b;
};

inline constexpr int colour_count = 16;

inline constexpr std::array<Rgb, colour_count> palette{{
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {165, 42, 42},
    {211, 211, 211},
    {47, 79, 79},
    {173, 216, 230},
    {32, 178, 170},
    {224, 255, 255},
    {240, 128, 128},
    {219, 112, 147},
    {255, 255, 0},
    {255, 255, 255},
}};

// Colour numbers outside 0-15 wrap, as a 4-bit display would.
constexpr std::uint8_t colour_index(int colour) { return static_cast<std::uint8_t>(colour & 15); }

}  // namespace gfx
