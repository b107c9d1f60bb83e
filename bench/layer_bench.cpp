// Costs of the layer's hot operations.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "platform/window.h"
#include "support/scripted_backend.h"

namespace {

void open_headless() {
    gfx::open_scripted_window();
    setbkcolor(3);
    cleardevice();
    setcolor(8);
}

// Text drawn at once, as without the pending-text optimisation.
void BM_outtextxy_counter_eager(benchmark::State& state) {
    open_headless();
    gfx::set_deferred_text(false);
    settextstyle(3, 0, 3);
    for (auto _ : state) outtextxy(100, 50, "i = 100000");
    gfx::set_deferred_text(true);
}
BENCHMARK(BM_outtextxy_counter_eager);

// The counter as a run draws it: each value replaces the pending previous one.
void BM_outtextxy_counter_deferred(benchmark::State& state) {
    open_headless();
    settextstyle(3, 0, 3);
    for (auto _ : state) outtextxy(100, 50, "i = 100000");
}
BENCHMARK(BM_outtextxy_counter_deferred);

void BM_putpixel(benchmark::State& state) {
    open_headless();
    int i = 0;
    for (auto _ : state) {
        putpixel(i % 1000, (i / 1000) % 1000, 8);
        ++i;
    }
}
BENCHMARK(BM_putpixel);

// A whole page presented in the real window (needs a display).
void BM_present_full_page(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    gfx::install_backend(gfx::make_window("Chaos Game benchmark"));
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "", 1000, 1000);
    int colour = 0;
    for (auto _ : state) {
        setbkcolor(colour++ % 16);
        cleardevice();
        setvisualpage(0);  // presents at once
    }
}
BENCHMARK(BM_present_full_page)->Unit(benchmark::kMillisecond);

}  // namespace
