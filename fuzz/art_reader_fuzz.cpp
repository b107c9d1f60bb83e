// Feeds arbitrary bytes to the art reader through a file (in the working
// directory), as start-up does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/art_reader.h"
#include "data/input_file.h"

namespace {
char grid[art_size][art_size];
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "chaos-art-fuzz-" + std::to_string(getpid());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::memset(grid, 0, sizeof grid);
    InputFile in(path.c_str(), 1 << 20);
    read_art(in, grid);
    // Every row is a terminated string of at most 299 characters; rows past 119 stay empty.
    for (int r = 0; r < art_size; ++r) {
        if (std::strlen(grid[r]) > 299 && r < art_rows_read) __builtin_trap();
        if (r >= art_rows_read && grid[r][0] != 0) __builtin_trap();
    }
    return 0;
}
