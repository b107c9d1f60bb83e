#include "region_reader.h"

void read_region(std::istream& in, RegionGrid& grid) {
    for (int x = region_x0; x <= region_x1; ++x) {
        for (int y = region_y0; y <= region_y1; ++y) {
            if (!in) return;
            in >> grid[x][y];
        }
    }
}
