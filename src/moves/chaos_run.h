// The move loop every drawing and the explorer share: a move, one pixel,
// one counter redraw. No events are processed; in a window, the keys that
// pause and step a build-up are looked at after each frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/run.h"
#include "kit/kit.h"

// A frame's worth of moves at the pace runs are shown at.
inline constexpr int moves_per_progress = gfx::paced_moves_per_second * gfx::paced_frame_ms / 1000;

// What the keyboard does to a build-up in a window: Space pauses it and
// goes on; while paused, the right arrow makes one move and shows it (the
// jump's line, its target ringed, where it lands, the counter one higher),
// no faster than ten a second when held, and the left arrow takes the last
// shown back; S goes slowly, two moves a second for twenty moves, then
// faster and faster to the usual pace. Moves made while paused reach the
// page, in order, when it goes on: the page ends as it would have without.
// A press still finishes the build-up at once. In a game of maps a move is
// named by its map, and its line goes from the point to its image.
class Stepping {
public:
    Stepping(gfx::Run& run, int moves, bool of_maps) : run_(run), moves_(moves), of_maps_(of_maps) {}

    // After a frame, with `made` moves made and plotted: acts on the keys
    // typed, making and plotting more moves through fill; returns how many
    // more it made, or nothing when no key came.
    template <typename Fill>
    std::optional<int> after_frame(int made, point& current, Fill& fill) {
        std::optional<int> more;
        for (int key; (key = gfx::run_key()) != 0;) {
            if (key == ' ')
                more = more.value_or(0) + paused(made + more.value_or(0), current, fill);
            else if (key == 's' || key == 'S')
                more = more.value_or(0) + slowly(made + more.value_or(0), current, fill);
        }
        return more;
    }

private:
    static constexpr int slow_moves = 20, slow_move_ms = 500, step_ms = 100;

    void announce_move(const Move& m, int n, const char* how) {
        char said[160];
        if (of_maps_)
            std::snprintf(said, sizeof said, "%smove %d: map %d, lands at %d, %d", how, n, m.target + 1, m.at.x, m.at.y);
        else
            std::snprintf(said, sizeof said, "%smove %d: towards %c, lands at %d, %d", how, n, 'A' + m.target, m.at.x,
                          m.at.y);
        announce(said);
    }

    // The marks of the first `shown` of `made`, the jump to the last of them
    // (from `from` when it is the first); none when `shown` is 0.
    void mark(const Move* made, std::size_t shown, point from) {
        gfx::StepMarks marks;
        for (std::size_t i = 0; i < shown; ++i) marks.pending.push_back({made[i].at.x, made[i].at.y, made[i].colour});
        if (shown > 0) {
            const point start = shown >= 2 ? made[shown - 2].at : from;
            marks.jump = true;
            marks.from_x = start.x, marks.from_y = start.y;
            marks.to_x = made[shown - 1].towards.x, marks.to_y = made[shown - 1].towards.y;
        }
        run_.aside([&] { gfx::show_steps(marks); });
    }

    // Paused after `done` moves: returns the moves made meanwhile, plotted.
    template <typename Fill>
    int paused(int done, point& current, Fill& fill) {
        const point from = current;
        std::vector<Move> made;
        std::size_t shown = 0;  // the rest were taken back, and come again first
        std::uint64_t stepped_at = 0;
        char said[128];
        std::snprintf(said, sizeof said, "paused at i = %d. Right arrow: one move, left arrow: back, Space: go on.",
                      done - 1);
        announce(said);
        for (;;) {
            if (run_.aside([] { return gfx::run_wait(20); })) break;  // a press: the rest at once
            const int key = gfx::run_key();
            if (key == ' ') break;
            if (key == gfx::key_right && gfx::run_ms() >= stepped_at + step_ms) {
                if (shown == made.size()) {
                    if (done + static_cast<int>(made.size()) >= moves_) continue;
                    made.emplace_back();
                    fill(&made.back(), 1, current);
                }
                ++shown;
                stepped_at = gfx::run_ms();
                run_.show_counter(done + static_cast<int>(shown) - 1);
                mark(made.data(), shown, from);
                announce_move(made[shown - 1], done + static_cast<int>(shown), "");
            } else if (key == gfx::key_left && shown > 0) {
                --shown;
                run_.show_counter(done + static_cast<int>(shown) - 1);
                mark(made.data(), shown, from);
                if (shown > 0)
                    announce_move(made[shown - 1], done + static_cast<int>(shown), "back at ");
                else
                    announce("back where it paused");
            }
        }
        mark(nullptr, 0, {});
        std::snprintf(said, sizeof said, "going on from i = %d", done + static_cast<int>(made.size()) - 1);
        announce(said);
        if (!made.empty())
            run_.moves(made.data(), static_cast<int>(made.size()), done + static_cast<int>(made.size()) - 1);
        return static_cast<int>(made.size());
    }

    // Twenty moves at two a second, each shown with its jump; then more a
    // frame each frame until the usual pace. Returns the moves made.
    template <typename Fill>
    int slowly(int done, point& current, Fill& fill) {
        int made = 0;
        Move batch[256];
        for (int per_frame = 1; done + made < moves_;) {
            const bool slow = made < slow_moves;
            const int count = std::min({slow ? 1 : per_frame, moves_ - done - made, 256});
            const point from = current;
            fill(batch, count, current);
            made += count;
            run_.moves(batch, count, done + made - 1);
            if (slow) {
                mark(batch, 1, from);
                announce_move(batch[0], done + made, "");
            } else {
                mark(nullptr, 0, {});
                per_frame += per_frame / 4 + 1;
                if (per_frame >= moves_per_progress) break;
            }
            if (run_.aside([&] { return gfx::run_wait(slow ? slow_move_ms : gfx::paced_frame_ms); })) break;
            if (const int key = gfx::run_key(); key == ' ') {
                made += paused(done + made, current, fill);
                break;
            }
        }
        mark(nullptr, 0, {});
        return made;
    }

    gfx::Run& run_;
    const int moves_;
    const bool of_maps_;
};

// A build-up of `moves` moves, shown a frame every `frame_moves` of them at
// the pace of moves_per_progress moves a frame. fill(out, count, current)
// makes `count` moves from `current` into `out`. `after` is said when it
// ends: what a press does then. `of_maps`: the moves are of maps.
template <typename Fill>
void run_steps(point& current, int moves, point counter, int frame_moves, Fill fill, const char* after,
               bool of_maps = false) {
    gfx::Run run(counter.x, counter.y, "i = ");
    Stepping stepping(run, moves, of_maps);
    char said[128];
    std::uint64_t said_at_ms = 0;
    int frames = 0;
    int i = 0, to_frame = frame_moves;
    // The keys typed, before the first frame (an S at the starting point)
    // and after each: moves the keyboard made count towards the next
    // frames, and the pace counts on from now.
    const auto keys = [&] {
        if (const std::optional<int> more = stepping.after_frame(i, current, fill)) {
            i += *more;
            frames = i / frame_moves;
            to_frame = frame_moves - i % frame_moves;
            gfx::run_repace(frames * moves_per_progress);
        }
    };
    keys();
    // Made a batch at a time: the moves, then their pixels.
    Move batch[256];
    while (i < moves) {
        int count = moves - i < 256 ? moves - i : 256;
        if (count > to_frame) count = to_frame;
        fill(batch, count, current);
        i += count;
        run.moves(batch, count, i - 1);
        if ((to_frame -= count) == 0 || gfx::run_frame_spent()) {
            to_frame = frame_moves;
            run.progress(++frames * moves_per_progress);
            keys();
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
// every moves_per_progress moves. colour(die) is the colour of the pixel;
// vertices[first_label] is the one labelled "A".
template <typename Choose, typename Colour>
void run_moves(point& current, const point* vertices, int moves, point counter, Choose choose, Colour colour,
               int first_label = 0) {
    run_steps(
        current, moves, counter, moves_per_progress,
        [&](Move* out, int count, point& from) {
            for (int k = 0; k < count; ++k) {
                const int die = choose(from);
                from = halfway(from, vertices[die]);
                out[k] = {from, die - first_label, colour(die), vertices[die]};
            }
        },
        "Press anywhere to return to the chooser.");
}
