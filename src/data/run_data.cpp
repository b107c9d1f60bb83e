#include "run_data.h"

namespace {
// Far above any real file: 120 lines of 300 characters, 60,501 short values.
constexpr std::size_t art_file_limit = 1 << 20;
constexpr std::size_t region_file_limit = 8 << 20;
}  // namespace

InputFile fin("illuminatti.in", art_file_limit);
InputFile mandel("nebunie.in", region_file_limit);
char ILLUMINATTI[art_size][art_size];
RegionGrid M;
