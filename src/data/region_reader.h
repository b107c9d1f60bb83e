// The region file: 0 or 1 per pixel of the loaded window, column by column.
#pragma once

#include <istream>
#include <string>
#include <string>

inline constexpr int region_grid_size = 1001;
inline constexpr int region_x0 = 370, region_x1 = 570;
inline constexpr int region_y0 = 360, region_y1 = 660;

using RegionGrid = bool[region_grid_size][region_grid_size];

// Reads values for x 370-570 and, within each x, y 360-660, as booleans in
// numeric form. Reading stops for good at the first value that cannot be
// read: a number other than 0 or 1 makes that cell true, text that is not a
// number makes it false, and later cells keep their state. After the last
// value the stream counts as exhausted. Returns what stopped the reading
// early, in words, or "" when every value was read or none was left to read.
std::string read_region(std::istream& in, RegionGrid& grid);
