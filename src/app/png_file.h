// PNG files, written with libpng: a picture of colour numbers (a render) and
// a picture of red, green, blue rows (a window's pixels).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Written whole or not at all (output_file.h); on failure returns false and
// says why in `error`.
bool write_colour_numbers_png(const std::string& path, int width, int height, const std::uint8_t* pixels,
                              std::string& error);
// row(y, rgb) fills row y with width x 3 bytes.
bool write_rgb_png(const std::string& path, int width, int height,
                   const std::function<void(int y, std::uint8_t* rgb)>& row, std::string& error);
