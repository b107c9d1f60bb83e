// Moves a second of the explorer for every rule and for the fern, each
// beside a bare loop of the same generator and rule: the moves alone, and
// the whole game drawn headless on a page (the layer's runs and the
// counter). Built natively and as WebAssembly (run under Node, the engine of
// the page), it prints for each the median and the spread (min-max) of
// millions of moves a second over RUNS rounds (the three measured in turn in
// each round), and the ratio of the bare loop's median to each. With the
// data folder given, the rule that avoids the region too.
// Usage: explore_rate [RUNS [DATA_DIR]]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/run_data.h"
#include "explore/mover.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "support/scripted_backend.h"

namespace {

using namespace explore;

constexpr int moves = 10000000;
std::uint8_t pixels[1000 * 1000];
// Read after each run, so that no store is left out.
unsigned long checksum = 0;
void keep() {
    for (const std::uint8_t p : pixels) checksum += p;
}

// The game the figures are taken for, read once.
const char* settings = "";
const Game& game() {
    static std::string read;
    static Game g;
    if (read != settings) g = read_settings(settings).game, read = settings;
    return g;
}

// The same choices without the explorer: rand() % N from the same
// generator (N known, so a multiply), the rule's masks of the last two
// targets from its row, the jump, a store a move. Avoiding the region, a
// target is drawn again while the jump lands in it.
template <int N, bool halfway_jump>
void bare_targets() {
    const Game& g = game();
    const RegionGrid* const region = row_of(g.rule).keeps_off_region ? &region_read_again() : nullptr;
    std::vector<point> t = targets(g);
    std::uint32_t after[2][N + 1] = {};
    const RuleRow& rule = row_of(g.rule);
    const std::vector<int> places = places_round(g);
    for (int back = 0; back < rule.history; ++back)
        for (int i = 0; i < N; ++i) after[back][i] = forbidden_after(rule, places, back + 1, i, g.k);
    GlibcRandom random(g.seed);
    point at = g.start;
    std::int32_t x = at.x * 65536 + 32768, y = at.y * 65536 + 32768;
    std::uint32_t forbidden = g.not_first >= 0 ? 1u << g.not_first : 0u;
    int last = N;
    for (int i = 0; i < moves; ++i) {
        int die;
        point to;
        do {
            die = random.next() % N;
            if constexpr (halfway_jump) {
                to = halfway(at, t[static_cast<std::size_t>(die)]);
            } else {
                const point d = t[static_cast<std::size_t>(die)];
                to = {(x + static_cast<std::int32_t>((std::int64_t{d.x * 65536 + 32768 - x} * g.jump) >> 16)) >> 16,
                      (y + static_cast<std::int32_t>((std::int64_t{d.y * 65536 + 32768 - y} * g.jump) >> 16)) >> 16};
            }
        } while ((forbidden >> die & 1) || (region && (*region)[to.x][to.y]));
        forbidden = after[0][die] | after[1][last];
        last = die;
        if constexpr (!halfway_jump) {
            const point d = t[static_cast<std::size_t>(die)];
            x += static_cast<std::int32_t>((std::int64_t{d.x * 65536 + 32768 - x} * g.jump) >> 16);
            y += static_cast<std::int32_t>((std::int64_t{d.y * 65536 + 32768 - y} * g.jump) >> 16);
        }
        at = to;
        pixels[at.y * 1000 + at.x] = static_cast<std::uint8_t>(die + 4);
    }
}

template <int N>
void bare_of_count() {
    if (game().jump == jump_half)
        bare_targets<N, true>();
    else
        bare_targets<N, false>();
}

void bare() {
    switch (choice_count(game())) {
        case 3: bare_of_count<3>(); break;
        case 4: bare_of_count<4>(); break;
        case 5: bare_of_count<5>(); break;
        case 6: bare_of_count<6>(); break;
        default: std::abort();
    }
}

// As a render plots them: each move stored as it is made, where it lies
// on the square.
void moves_alone(const char* settings_text, point from) {
    const Game g = read_settings(settings_text).game;
    Mover mover(g, row_of(g.rule).keeps_off_region ? &region_read_again() : nullptr);
    for (int i = 0; i < moves; i += 4096)
        mover.each(4096, from, [](const Move& m) {
            if (m.at.x >= 0 && m.at.y >= 0 && m.at.x < 1000 && m.at.y < 1000)
                pixels[m.at.y * 1000 + m.at.x] = static_cast<std::uint8_t>(m.colour);
        });
}

void mover_alone() { moves_alone(settings, game().start); }
void played() { play_game(game(), ""); }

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

Figure figure(std::vector<double> rates) {
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    return {n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2, rates.front(), rates.back()};
}

// The bare loop, the moves alone and the game drawn, in turn in each round.
void compare(const char* name, void (*bare_loop)(), void (*alone)(), void (*drawn)(), int runs) {
    std::vector<double> rates[3];
    for (int r = 0; r < runs; ++r) {
        int k = 0;
        for (void (*f)() : {bare_loop, alone, drawn}) {
            const auto start = std::chrono::steady_clock::now();
            f();
            keep();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rates[k++].push_back(moves / s / 1e6);
        }
    }
    const Figure b = figure(rates[0]), m = figure(rates[1]), p = figure(rates[2]);
    std::printf("%-58s bare %6.1f (%.1f-%.1f)  moves %6.1f (%.1f-%.1f) %.2fx  drawn %6.1f (%.1f-%.1f) %.2fx\n", name,
                b.median, b.low, b.high, m.median, m.low, m.high, b.median / m.median, p.median, p.low, p.high,
                b.median / p.median);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    gfx::open_scripted_window();
    std::vector<const char*> games = {
        "v=3 moves=1e7",
        "v=4 rule=not-last moves=1e7",
        "v=4 rule=not-before-last moves=1e7",
        "v=6 rule=not-opposite r=1/3 moves=1e7",
        "v=5 r=1/phi rule=not-neighbour colour=target moves=1e7",
        "v=5 rule=not-round k=2 colour=target moves=1e7",
        "v=6 rule=not-last-two r=2/3 moves=1e7",
    };
    if (argc > 2) {
        mandel.open((std::string(argv[2]) + "/nebunie.in").c_str());
        games.push_back("look=nebunie rule=avoid-region moves=1e7");
    }
    std::printf("millions of moves a second, median (min-max) of %d rounds; ratios: the bare loop's rate to each\n", runs);
    for (const char* g : games) {
        settings = g;
        compare(g, bare, mover_alone, played, runs);
    }
    settings = fern_settings;
    compare(fern_settings, bare_maps, maps_alone, maps_played, runs);
    return checksum == 0;
}
