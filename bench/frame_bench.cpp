// What one frame costs a window at each size: a build-up's frame of moves
// scattered over the page, and the whole page, made into device pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "gfx/picture.h"

namespace {

gfx::Page plain_page() {
    gfx::Page page;
    page.width = page.height = 1000;
    page.pixels.assign(1000 * 1000, 3);
    page.blend.assign(1000 * 1000, 0);
    page.blended_rows.assign(1000, 0);
    return page;
}

// `count` pixels of a frame, spread over the page as a game's moves are.
gfx::Changes scattered(int count) {
    gfx::Changes changes;
    changes.reset(1000);
    std::uint32_t r = 1;
    for (int i = 0; i < count; ++i) {
        r = r * 1103515245u + 12345u;
        changes.add(static_cast<int>(r >> 8) % 1000, static_cast<int>(r >> 20) % 1000);
    }
    return changes;
}

void frame(benchmark::State& state, bool full) {
    const int side = static_cast<int>(state.range(0));
    const gfx::Page page = plain_page();
    const gfx::Changes changes = scattered(static_cast<int>(state.range(1)));
    gfx::WindowPicture picture;
    picture.resize(1000, 1000, side, side);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(side) * side);
    for (auto _ : state) benchmark::DoNotOptimize(picture.draw(page, changes, full, 3, window.data(), side));
}

void BM_frame_of_moves(benchmark::State& state) { frame(state, false); }
void BM_frame_whole_page(benchmark::State& state) { frame(state, true); }

// The whole of a page laid out as the explorer's: a picture on the left, a
// column of controls' text on the right with a line of text every 29 rows,
// and lines of words below the picture across most of the page.
void BM_frame_whole_page_with_text(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    gfx::WindowPicture picture;
    const int factor = picture.resize(1000, 1000, side, side);
    gfx::FontSet fonts;
    gfx::Canvas canvas(fonts);
    canvas.reset(1000, 1000);
    canvas.set_bkcolor(3);
    canvas.set_color(8);
    canvas.set_text_style({3, 2});
    canvas.want_fine_text(factor);
    canvas.clear();
    for (int y = 10; y < 700; y += 29) canvas.out_text(726, y, "Targets: 5   Jump: 1/phi");
    for (int y = 725; y < 990; y += 24)
        canvas.out_text(10, y, "Changed: the seed. Drawn, picture 3f2a91c0, press Start");
    canvas.flush_text();
    const gfx::Page& page = canvas.page(0);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(side) * side);
    for (auto _ : state) benchmark::DoNotOptimize(picture.draw(page, {}, true, 3, window.data(), side));
}

// The bare twin of a whole page: each window pixel the colour of the page
// pixel nearest its centre, looked up in a table, no averaging and no text.
void BM_frame_whole_page_bare_twin(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const gfx::Page page = plain_page();
    std::vector<std::uint32_t> window(static_cast<std::size_t>(side) * side);
    std::uint32_t colours[16];
    for (int c = 0; c < 16; ++c) colours[c] = gfx::rgb(c);
    std::vector<int> from(static_cast<std::size_t>(side));
    for (int i = 0; i < side; ++i) from[static_cast<std::size_t>(i)] = (2 * i + 1) * 1000 / (2 * side);
    for (auto _ : state) {
        for (int y = 0; y < side; ++y) {
            const std::uint8_t* row = &page.pixels[static_cast<std::size_t>(from[static_cast<std::size_t>(y)]) * 1000];
            std::uint32_t* out = &window[static_cast<std::size_t>(y) * side];
            for (int x = 0; x < side; ++x) out[x] = colours[row[from[static_cast<std::size_t>(x)]]];
        }
        benchmark::DoNotOptimize(window.data());
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int side : {999, 1000, 1040, 1170, 1500, 2000})
        for (const int moves : {800, 8000}) b->Args({side, moves});
}
BENCHMARK(BM_frame_of_moves)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame_whole_page)->ArgsProduct({{999, 1000, 1040, 1170, 1500, 2000}, {0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame_whole_page_with_text)->DenseRange(1000, 2000, 1000)->Arg(1040)->Arg(1170)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame_whole_page_bare_twin)->DenseRange(1000, 2000, 1000)->Arg(1040)->Arg(1170)->Arg(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
