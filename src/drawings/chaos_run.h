// The move loop every drawing shares: a halfway move towards the vertex the
// drawing chooses, one pixel, one counter redraw. No events are processed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/run.h"
#include "kit/kit.h"

// A frame's worth of moves at the pace runs are shown at.
inline constexpr int moves_per_progress = gfx::paced_moves_per_second * gfx::paced_frame_ms / 1000;

// choose(current) returns the index into `vertices` for the next move;
// colour(die) the colour of the pixel the move plots.
template <typename Choose, typename Colour>
void run_moves(point& current, const point* vertices, int moves, point counter, Choose choose, Colour colour) {
    gfx::Run run(counter.x, counter.y, "i = ");
    char said[128];
    std::uint64_t said_at_ms = 0;
    for (int i = 0; i < moves; ++i) {
        const int die = choose(current);
        current = halfway(current, vertices[die]);
        run.move(current.x, current.y, colour(die), i);
        if ((i + 1) % moves_per_progress == 0) {
            run.progress(i + 1);
            // Screen readers hear the counter every two seconds of a build-up.
            if (const std::uint64_t ms = gfx::run_ms(); ms >= said_at_ms + 2000) {
                said_at_ms = ms;
                std::snprintf(said, sizeof said, "building up, i = %d", i);
                announce(said);
            }
        }
    }
    run.end();
    std::snprintf(said, sizeof said, "finished at i = %d. Press anywhere to return to the chooser.", moves - 1);
    announce(said);
}
