// Whole drawings, headless: from the starting-point press to the press wait.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "support/scripted_backend.h"

namespace {

// deferred: whether text is kept pending (off shows the cost of eager text).
void run_drawing(benchmark::State& state, Screen (*drawing)(), const char* region, bool deferred) {
    if (region) mandel.open(region);
    for (auto _ : state) {
        gfx::open_scripted_window().press(500, 500).press(500, 500);
        gfx::set_deferred_text(deferred);
        settextstyle(5, 0, 2);
        benchmark::DoNotOptimize(drawing());
    }
    gfx::set_deferred_text(true);
}

const char* const region = CHAOS_SOURCE_DIR "/data/nebunie.in";

void BM_square_1_run(benchmark::State& state) { run_drawing(state, square_1, nullptr, true); }
BENCHMARK(BM_square_1_run)->Unit(benchmark::kMillisecond);

void BM_square_1_run_eager_text(benchmark::State& state) { run_drawing(state, square_1, nullptr, false); }
BENCHMARK(BM_square_1_run_eager_text)->Unit(benchmark::kMillisecond);

void BM_nebunie_run(benchmark::State& state) { run_drawing(state, nebunie, region, true); }
BENCHMARK(BM_nebunie_run)->Unit(benchmark::kMillisecond);

void BM_nebunie_run_eager_text(benchmark::State& state) { run_drawing(state, nebunie, region, false); }
BENCHMARK(BM_nebunie_run_eager_text)->Unit(benchmark::kMillisecond);

}  // namespace
