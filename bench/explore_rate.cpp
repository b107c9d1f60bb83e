// Moves a second of the explorer, beside a bare loop of the same generator
// and rule: the moves alone, and the whole game drawn headless on a page
// (the layer's runs and the counter). Built natively and as WebAssembly
// (run under Node, the engine of the page), it prints for each the median
// and the spread (min-max) of millions of moves a second over RUNS runs, and
// the ratio of the bare loop's median to each.
// Usage: explore_rate [RUNS]
#include <algorithm>
#include <array>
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

// The game's moves a batch at a time, each plotted; a point off the page
// (-1, -1) is not.
void moves_alone(const char* game, point from) {
    Mover mover(read_settings(game).game, nullptr);
    Move batch[1024];
    for (int i = 0; i < moves; i += 1024) {
        mover.fill(batch, 1024, from);
        for (const Move& m : batch)
            if (m.at.x >= 0) pixels[m.at.y * 1000 + m.at.x] = static_cast<std::uint8_t>(m.colour);
    }
}

void mover_alone() { moves_alone(settings, {400, 300}); }
void played() { play_game(read_settings(settings).game, ""); }

// A game of four maps, the fern, beside its bare loop: the same weights'
// thresholds, the same doubles, the frame, a store a move.
constexpr const char* fern_settings = "preset=fern moves=1e7 seed=1";

void bare_maps() {
    static const Game game = read_settings(fern_settings).game;
    static const std::array<std::uint32_t, max_maps> thresholds = choice_thresholds(game.maps);
    static const Frame frame = frame_of(game);
    double a[4], b[4], c[4], d[4], e[4], f[4];
    for (int i = 0; i < 4; ++i) {
        const AffineMap& m = game.maps[static_cast<std::size_t>(i)];
        a[i] = m[AffineMap::a], b[i] = m[AffineMap::b], c[i] = m[AffineMap::c];
        d[i] = m[AffineMap::d], e[i] = m[AffineMap::e], f[i] = m[AffineMap::f];
    }
    GlibcRandom random(1);
    double x = 0, y = 0;
    const double unit = frame.scale, half = 500;
    for (int i = 0; i < moves; ++i) {
        const auto r = static_cast<std::uint32_t>(random.next());
        int k = 0;
        while (r >= thresholds[k]) ++k;
        const double nx = a[k] * x + b[k] * y + e[k];
        y = c[k] * x + d[k] * y + f[k];
        x = nx;
        const double px = (x - frame.centre_x) * unit + half, py = half - (y - frame.centre_y) * unit;
        if (px >= 0 && py >= 0 && px < 1000 && py < 1000)
            pixels[static_cast<int>(py) * 1000 + static_cast<int>(px)] = static_cast<std::uint8_t>(k + 4);
    }
}

void maps_alone() { moves_alone(fern_settings, {500, 500}); }

void maps_played() { play_game(read_settings(fern_settings).game, ""); }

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
    const Figure bm = rate(bare_maps, runs), mm = rate(maps_alone, runs), pm = rate(maps_played, runs);
    std::printf("bare fern       %7.1f M moves/s (%.1f-%.1f)\n", bm.median, bm.low, bm.high);
    std::printf("fern moves      %7.1f M moves/s (%.1f-%.1f)  bare/this %.2f\n", mm.median, mm.low, mm.high,
                bm.median / mm.median);
    std::printf("fern drawn      %7.1f M moves/s (%.1f-%.1f)  bare/this %.2f\n", pm.median, pm.low, pm.high,
                bm.median / pm.median);
    return checksum == 0;
}
