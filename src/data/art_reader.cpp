#include "art_reader.h"

#include <cstring>

void read_art(std::istream& in, char (&grid)[art_size][art_size]) {
    std::streambuf* buf = in.good() ? in.rdbuf() : nullptr;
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
        }
        if (line_ended && length > 0 && out[length - 1] == '\r') out[--length] = 0;
        if (length >= art_line_capacity) out[art_line_capacity - 1] = 0;
        if (!any) {
            in.setstate(std::ios::eofbit);
            buf = nullptr;
        }
    }
}
