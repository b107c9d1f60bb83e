// Feeds arbitrary bytes to the region reader through a file (in the working
// directory), as the game does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/input_file.h"
#include "data/region_reader.h"

namespace {
RegionGrid grid;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "chaos-region-fuzz-" + std::to_string(getpid());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    InputFile in(path.c_str(), 8 << 20);
    read_region(in, grid);
    // Only the loaded window may become forbidden: the cells around it stay false.
    for (int x = region_x0 - 1; x <= region_x1 + 1; ++x)
        if (grid[x][region_y0 - 1] || grid[x][region_y1 + 1]) __builtin_trap();
    for (int y = region_y0 - 1; y <= region_y1 + 1; ++y)
        if (grid[region_x0 - 1][y] || grid[region_x1 + 1][y]) __builtin_trap();
    read_region(in, grid);
    return 0;
}
