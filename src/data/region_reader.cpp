#include "region_reader.h"

namespace {

// 60501 as "60,501": counts up to 999,999 are all a file of this size holds.
std::string with_commas(int n) {
    return n < 1000 ? std::to_string(n) : std::to_string(n / 1000) + "," + std::to_string(n % 1000 + 1000).substr(1);
}

}  // namespace

std::string read_region(std::istream& in, RegionGrid& grid) {
    // An exhausted or failed stream has nothing more to give.
    if (!in.good()) return "";
    int read = 0;
    for (int x = region_x0; x <= region_x1; ++x) {
        for (int y = region_y0; y <= region_y1; ++y, ++read) {
            in >> grid[x][y];
            if (in) continue;
            const std::string where = "value " + with_commas(read + 1) + " (x " + std::to_string(x) + ", y " +
                                      std::to_string(y) + ")";
            if (grid[x][y]) return where + " is a number other than 0 or 1; the rest of the region is left out";
            if (!in.eof()) return where + " is not a number; the rest of the region is left out";
            if (read == 0) return "it holds no values";
            constexpr int values = (region_x1 - region_x0 + 1) * (region_y1 - region_y0 + 1);
            return "it ends after " + with_commas(read) + " of " + with_commas(values) +
                   " values; the rest of the region is left out";
        }
    }
    // What follows the last value is never read: the stream counts as exhausted.
    in.setstate(std::ios::eofbit);
    return "";
}
