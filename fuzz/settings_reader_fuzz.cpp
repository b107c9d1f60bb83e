// Feeds arbitrary text to the settings reader, as the command line, a link
// or the page's form may. Whatever it reads is a valid game: written, it
// reads back the same with nothing to say, and its moves stay on the page
// (or, of maps, are off it as a whole).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "explore/mover.h"
#include "explore/settings.h"

using namespace explore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Reading r = read_settings(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.changes.find('\n') != std::string::npos || r.changes.size() > 1000) __builtin_trap();
    const Game& g = r.game;
    const int n = vertex_count(g);
    const bool n_in_range = g.maps.empty() ? n >= min_vertices && n <= max_vertices : n >= min_maps && n <= max_maps;
    if (!n_in_range || g.jump < min_jump || g.jump > max_jump || g.moves < min_moves ||
        g.moves > max_moves || g.start.x < 0 || g.start.x > 999 || g.start.y < 0 || g.start.y > 999)
        __builtin_trap();
    const Reading again = read_settings(write_settings(g));
    if (!again.changes.empty() || !(again.game == g)) __builtin_trap();
    Mover mover(g, nullptr);
    point p = g.start;
    for (int i = 0; i < 200; ++i) {
        const int t = mover.step(p);
        // A game of maps may start off its attractor: off the page, the point is (-1, -1).
        const bool off_the_page = !g.maps.empty() && p == point{-1, -1};
        if (t < 0 || t >= choice_count(g) || (!off_the_page && (p.x < 0 || p.x > 999 || p.y < 0 || p.y > 999)))
            __builtin_trap();
        mover.colour(t, p);
    }
    return 0;
}
