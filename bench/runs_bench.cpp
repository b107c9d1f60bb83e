// Whole drawings, headless: from the starting-point press to the press wait.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "bare_moves.h"
#include "data/run_data.h"
#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "kit/kit.h"
#include "support/scripted_backend.h"

namespace {

// deferred: whether text is kept pending (off shows the cost of eager text).
void run_drawing(benchmark::State& state, Screen (*drawing)(), const char* region, bool deferred) {
    if (region) mandel.open(region);
    auto& script = gfx::open_scripted_window();
    gfx::set_deferred_text(deferred);
    for (auto _ : state) {
        script.press(500, 500).press(500, 500);
        settextstyle(5, 0, 2);
        benchmark::DoNotOptimize(drawing());
    }
    gfx::set_deferred_text(true);
}

const char* const region = CHAOS_SOURCE_DIR "/data/nebunie.in";

// The moves of square_1 and nothing else: the same rule and rand() calls, a
// store into a byte array for each pixel, the counter formatted each move.
// The headless run's cost above this is the layer's drawing.
void BM_square_1_bare_loop(benchmark::State& state) {
    static std::uint8_t pixels[1000 * 1000];
    for (auto _ : state) {
        BareSquareMoves moves;
        char text[24] = "i = ";
        for (int i = 0; i < 100001; ++i) {
            const point p = moves.next();
            pixels[p.y * 1000 + p.x] = 8;
            *std::to_chars(text + 4, text + sizeof text - 1, i).ptr = 0;
            benchmark::DoNotOptimize(text);
        }
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_square_1_bare_loop)->Unit(benchmark::kMillisecond);

void BM_square_1_run(benchmark::State& state) { run_drawing(state, play_named_preset<"square_1">, nullptr, true); }
BENCHMARK(BM_square_1_run)->Unit(benchmark::kMillisecond);

void BM_square_1_run_eager_text(benchmark::State& state) { run_drawing(state, play_named_preset<"square_1">, nullptr, false); }
BENCHMARK(BM_square_1_run_eager_text)->Unit(benchmark::kMillisecond);

void BM_nebunie_run(benchmark::State& state) { run_drawing(state, play_named_preset<"nebunie">, region, true); }
BENCHMARK(BM_nebunie_run)->Unit(benchmark::kMillisecond);

void BM_nebunie_run_eager_text(benchmark::State& state) { run_drawing(state, play_named_preset<"nebunie">, region, false); }
BENCHMARK(BM_nebunie_run_eager_text)->Unit(benchmark::kMillisecond);

}  // namespace
