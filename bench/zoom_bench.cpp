// Time to a full view of a game: its moves' points in a 1000 x 1000 picture,
// the whole page by the plain game (x1) and views drawn from the game's
// structure at x1000 and x1000000, centred on a point of the picture. Beside
// each, its bare twin: a bare loop making as many plain moves. Built
// natively and as WebAssembly (run under Node, the engine of the page); it
// prints the median and the spread (min-max) in milliseconds over RUNS runs.
// Usage: zoom_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "explore/mover.h"
#include "explore/settings.h"
#include "explore/zoom.h"

namespace {

using namespace explore;

constexpr int size = 1000;
std::vector<std::uint8_t> pixels(size* size);
unsigned long checksum = 0;  // read after each run, so that no store is left out
void keep() {
    for (const std::uint8_t p : pixels) checksum += p;
}

struct Figure {
    double median, low, high;
};

template <typename Run>
Figure time(Run run, int runs) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        run();
        keep();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    return {n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2, ms.front(), ms.back()};
}

template <typename Movers>
void draw(Movers& mover, int moves) {
    Move batch[1024];
    point p{0, 0};
    for (int done = 0; done < moves; done += 1024) {
        const int count = std::min(1024, moves - done);
        mover.fill(batch, count, p);
        for (int i = 0; i < count; ++i)
            if (batch[i].at.x >= 0) pixels[static_cast<std::size_t>(batch[i].at.y * size + batch[i].at.x)] = 8;
    }
}

// The plain moves without the explorer: the targets and the rule's mask,
// jumps in doubles, a store a move; the point where it ends.
std::pair<double, double> bare(const Game& game, int moves) {
    const std::vector<point> t = targets(game);
    const RuleRow& rule = row_of(game.rule);
    const double r = static_cast<double>(game.jump) / jump_one;
    std::uint64_t s = game.seed;
    double x = 500, y = 500;
    const int n = static_cast<int>(t.size());
    int last = n, before = n;
    for (int i = 0; i < moves; ++i) {
        const std::uint32_t forbidden = (rule.history > 0 && last < n ? rule.forbids(1, last, n, game.k) : 0) |
                                        (rule.history > 1 && before < n ? rule.forbids(2, before, n, game.k) : 0);
        int die;
        do {
            s = s * 6364136223846793005u + 1442695040888963407u;
            die = static_cast<int>((s >> 33) % t.size());
        } while (forbidden >> die & 1);
        before = last, last = die;
        const auto& to = t[static_cast<std::size_t>(die)];
        x += r * (to.x + 0.5 - x), y += r * (to.y + 0.5 - y);
        pixels[static_cast<std::size_t>(static_cast<int>(y) * size + static_cast<int>(x))] = 8;
    }
    return {x, y};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    for (const char* preset : {"triangle", "pentagon-phi", "square_1", "hexagon-centre", "carpet"}) {
        const Game whole = read_settings(std::string("preset=") + preset).game;
        const Figure b = time([&] { bare(whole, whole.moves); }, runs);
        std::printf("%-15s %8d moves  bare twin %7.1f ms (%.1f-%.1f)\n", preset, whole.moves, b.median, b.low,
                    b.high);
        // A point of the picture to zoom into.
        const auto [x, y] = bare(whole, 1000);
        for (const char* zoom : {"1", "1000", "1000000"}) {
            char view[80];
            std::snprintf(view, sizeof view, " view=%.9f,%.9f,%s", x, y, zoom);
            const Game game = read_settings(std::string("preset=") + preset + view).game;
            const Figure f = time(
                [&] {
                    std::fill(pixels.begin(), pixels.end(), 3);
                    if (game.view.whole()) {
                        Mover mover(game, nullptr);
                        draw(mover, game.moves);
                    } else {
                        ZoomMover mover(game, nullptr, size);
                        draw(mover, game.moves);
                    }
                },
                runs);
            std::printf("  x%-8s %7.1f ms (%.1f-%.1f)  this/bare %.2f\n", zoom, f.median, f.low, f.high,
                        f.median / b.median);
        }
    }
    return checksum == 0;
}
