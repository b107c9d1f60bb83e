// The art file: text lines whose characters become the credits picture.
#pragma once

#include <istream>
#include <string>

inline constexpr int art_size = 301;           // rows and columns of the art grid
inline constexpr int art_rows_read = 120;      // lines of the file that are used
inline constexpr int art_line_capacity = 300;  // characters kept per line, plus the terminator

// Reads the first 120 lines into rows 0-119 as zero-terminated strings of at
// most 299 characters. A CR just before the LF belongs to the line end. The
// rest of a longer line is skipped and the next line still fills
// the next row (the rows after a long line are not left empty).
// Rows without a line are left empty. Returns what was wrong with the file,
// in words (a line too long, bytes that are not text), or "" when nothing was.
std::string read_art(std::istream& in, char (&grid)[art_size][art_size]);
