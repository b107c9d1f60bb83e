// The render's bare twin: the same moves at the same size, from the same
// generator, each a store into one byte a pixel of zeroed memory (a
// saturating count when the game is coloured by hits, colour 8 otherwise;
// in huge pages, as the render's), then the rows written with libpng at the
// render's zlib level. No discs, edges or region, no batches, no mover.
// Usage: bare_render SETTINGS SIZE OUT.png   (colour=one or colour=hits)
#include <png.h>
#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bare_moves.h"
#include "explore/render.h"
#include "explore/settings.h"

namespace {

using namespace explore;

bool write(const char* path, int size, const std::uint8_t* pixels, const std::array<std::uint8_t, 256>& colour) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16] = {};
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(size + 1) / 2);
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
        for (int x = 0; x + 1 < size; x += 2) row[x / 2] = static_cast<std::uint8_t>(colour[in[x]] << 4 | colour[in[x + 1]]);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const Game game = read_settings(argv[1]).game;
    const int size = std::atoi(argv[2]);
    const long long moves = moves_at_size(game, size);
    const bool by_hits = row_of(game.colouring).counts_hits;

    auto* pixels = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(size) * size, 1));
    if (!pixels) return 1;
    constexpr std::uintptr_t huge = std::uintptr_t{1} << 21;
    const auto start = (reinterpret_cast<std::uintptr_t>(pixels) + huge - 1) & ~(huge - 1);
    madvise(reinterpret_cast<void*>(start), static_cast<std::size_t>(size) * size - (start - reinterpret_cast<std::uintptr_t>(pixels)) - huge, MADV_HUGEPAGE);
    BareGameMoves game_moves(game, size);
    for (long long i = 0; i < moves; ++i) {
        int die;
        const point at = game_moves.next(die);
        std::uint8_t& p = pixels[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(size) + at.x];
        p = by_hits ? static_cast<std::uint8_t>(p + (p != 255)) : 8;
    }
    std::array<std::uint8_t, 256> colour{};
    for (int c = 0; c < 256; ++c) colour[c] = static_cast<std::uint8_t>(c == 0 ? 3 : by_hits ? hits_colour(c) : c);
    const bool written = write(argv[3], size, pixels, colour);
    std::free(pixels);
    return written ? 0 : 1;
}
