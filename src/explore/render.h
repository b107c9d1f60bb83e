// A game drawn at any size for print, headless: the moves scaled so that
// the picture is as dense as on the page, the targets as discs, a regular
// polygon's edges and the region where the rule avoids it; no texts. The
// same picture for the same settings on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/region_reader.h"
#include "game.h"

namespace explore {

inline constexpr int max_render_size = 16384;

struct Picture {
    int size = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers, row by row
};

// The moves of `game` at its density on a page, scaled to size x size.
long long moves_at_size(const Game& game, int size);

// Draws `game` on a size x size picture with `moves` moves, telling
// `progress` the fraction done now and then.
Picture render(const Game& game, int size, long long moves, const RegionGrid& region,
               const std::function<void(double)>& progress = {});

}  // namespace explore
