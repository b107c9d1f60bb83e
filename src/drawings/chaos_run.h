// The move loop every drawing and the explorer share: a move, one pixel,
// one counter redraw. No events are processed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/run.h"
#include "kit/kit.h"

// A frame's worth of moves at the pace runs are shown at.
inline constexpr int moves_per_progress = gfx::paced_moves_per_second * gfx::paced_frame_ms / 1000;

// A build-up of `moves` moves, shown a frame every `frame_moves` of them at
// the pace of moves_per_progress moves a frame. fill(out, count, current)
// makes `count` moves from `current` into `out`. `after` is said when it
// ends: what a press does then.
template <typename Fill>
void run_steps(point& current, int moves, point counter, int frame_moves, Fill fill, const char* after) {
    gfx::Run run(counter.x, counter.y, "i = ");
    char said[128];
    std::uint64_t said_at_ms = 0;
    int frames = 0;
    // Made a batch at a time: the moves, then their pixels.
    Move batch[256];
    for (int i = 0, to_frame = frame_moves; i < moves;) {
        int count = moves - i < 256 ? moves - i : 256;
        if (count > to_frame) count = to_frame;
        fill(batch, count, current);
        i += count;
        run.moves(batch, count, i - 1);
        if ((to_frame -= count) == 0) {
            to_frame = frame_moves;
            run.progress(++frames * moves_per_progress);
            // Screen readers hear the counter every two seconds of a build-up.
            if (const std::uint64_t ms = gfx::run_ms(); ms >= said_at_ms + 2000) {
                said_at_ms = ms;
                std::snprintf(said, sizeof said, "building up, i = %d", i - 1);
                announce(said);
            }
        }
    }
    run.end();
    std::snprintf(said, sizeof said, "finished at i = %d. %s", moves - 1, after);
    announce(said);
}

// The drawings' moves: halfway towards vertices[choose(current)], a frame
// every moves_per_progress moves. colour(die) is the colour of the pixel.
template <typename Choose, typename Colour>
void run_moves(point& current, const point* vertices, int moves, point counter, Choose choose, Colour colour) {
    run_steps(
        current, moves, counter, moves_per_progress,
        [&](Move* out, int count, point& from) {
            for (int k = 0; k < count; ++k) {
                const int die = choose(from);
                from = halfway(from, vertices[die]);
                out[k] = {from, die, colour(die)};
            }
        },
        "Press anywhere to return to the chooser.");
}
