#include "art_reader.h"

#include <cstring>

namespace {

// Control characters other than a tab (and the CR of a line end) are no text.
bool is_text(int c) { return c >= 32 || c == '\t' || c == '\r'; }

}  // namespace

std::string read_art(std::istream& in, char (&grid)[art_size][art_size]) {
    std::streambuf* buf = in.good() ? in.rdbuf() : nullptr;
    int long_line = 0, binary_line = 0;  // the first of each, from 1; 0 for none
    for (int row = 0; row < art_rows_read; ++row) {
        char* out = grid[row];
        std::memset(out, 0, art_line_capacity);
        if (!buf) continue;
        int length = 0;
        bool line_ended = false;
        bool any = false;
        for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') {
                line_ended = true;
                break;
            }
            // One byte past the capacity is kept to see whether a CR ends the line.
            if (length < art_line_capacity) out[length++] = static_cast<char>(c);
            if (!is_text(c) && binary_line == 0) binary_line = row + 1;
        }
        if (line_ended && length > 0 && out[length - 1] == '\r') out[--length] = 0;
        if (length >= art_line_capacity) {
            out[art_line_capacity - 1] = 0;
            if (long_line == 0) long_line = row + 1;
        }
        if (!any) {
            in.setstate(std::ios::eofbit);
            buf = nullptr;
        }
    }
    if (binary_line) return "line " + std::to_string(binary_line) + " holds bytes that are not text";
    if (long_line) return "line " + std::to_string(long_line) + " is longer than 299 characters; the rest of it is left out";
    return "";
}
