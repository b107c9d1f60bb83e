// Moves a second of the explorer, beside a bare loop of the same generator
// and rule: the moves alone, and the whole game drawn headless on a page
// (the layer's runs and the counter). Built natively and as WebAssembly
// (run under Node, the engine of the page), it prints for each the median
// and the spread (min-max) of millions of moves a second over RUNS runs, and
// the ratio of the bare loop's median to each.
// Usage: explore_rate [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "explore/mover.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "support/scripted_backend.h"

namespace {

using namespace explore;

constexpr const char* settings = "v=5 r=1/phi rule=not-neighbour colour=target moves=1e7 seed=1";
constexpr int moves = 10000000;
std::uint8_t pixels[1000 * 1000];
// Read after each run, so that no store is left out.
unsigned long checksum = 0;
void keep() {
    for (const std::uint8_t p : pixels) checksum += p;
}

// The same choices without the explorer: the pentagon, the rule's mask of
// the two neighbours, rand() % 5 from the same generator, a store a move.
void bare() {
    static const std::vector<point> t = regular_polygon(5);
    GlibcRandom random(1);
    std::int32_t x = 400 * 65536 + 32768, y = 300 * 65536 + 32768;
    unsigned forbidden = 0;
    for (int i = 0; i < moves; ++i) {
        int die;
        do die = random.next() % 5;
        while (forbidden >> die & 1);
        forbidden = 1u << (die + 1) % 5 | 1u << (die + 4) % 5;
        x += static_cast<std::int32_t>((std::int64_t{t[die].x * 65536 + 32768 - x} * 40503) >> 16);
        y += static_cast<std::int32_t>((std::int64_t{t[die].y * 65536 + 32768 - y} * 40503) >> 16);
        pixels[(y >> 16) * 1000 + (x >> 16)] = static_cast<std::uint8_t>(die + 4);
    }
}

void mover_alone() {
    Mover mover(read_settings(settings).game, nullptr);
    point p{400, 300};
    Move batch[1024];
    for (int i = 0; i < moves; i += 1024) {
        mover.fill(batch, 1024, p);
        for (const Move& m : batch) pixels[m.at.y * 1000 + m.at.x] = static_cast<std::uint8_t>(m.colour);
    }
}

void played() { play_game(read_settings(settings).game, ""); }

struct Figure {
    double median, low, high;
};

Figure rate(void (*f)(), int runs) {
    std::vector<double> rates;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        f();
        keep();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rates.push_back(moves / s / 1e6);
    }
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    return {n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2, rates.front(), rates.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    gfx::open_scripted_window();
    const Figure b = rate(bare, runs), m = rate(mover_alone, runs), p = rate(played, runs);
    std::printf("bare loop       %7.1f M moves/s (%.1f-%.1f)\n", b.median, b.low, b.high);
    std::printf("explorer moves  %7.1f M moves/s (%.1f-%.1f)  bare/this %.2f\n", m.median, m.low, m.high,
                b.median / m.median);
    std::printf("explorer drawn  %7.1f M moves/s (%.1f-%.1f)  bare/this %.2f\n", p.median, p.low, p.high,
                b.median / p.median);
    return checksum == 0;
}
