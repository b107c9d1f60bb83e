// Runs store their moves' pixels and keep their counter themselves; what a
// window shows of them, frame by frame, is what drawing every move through
// putpixel and outcounterxy shows: over text kept pending, on rows where text
// blends, with the counter growing digits, and past the longest list of
// changed pixels between two frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/picture.h"
#include "gfx/run.h"
#include "harness.h"
#include "moves/chaos_run.h"

namespace {

struct Shown {
    std::vector<std::uint64_t> frames;  // a hash of the window at each present
    std::vector<std::uint32_t> window;
    std::vector<std::uint32_t> screen;  // the window where each present said it wrote
    std::vector<std::uint32_t> redrawn;  // the last page drawn whole
    std::uint64_t page_hash = 0;
    std::uint64_t waited_after = 0;  // the clock's advance in the first poll after the run
};

std::uint64_t hash_of(const std::vector<std::uint32_t>& v) {
    std::uint64_t h = 1469598103934665603u;
    for (const std::uint32_t p : v) h = (h ^ p) * 1099511628211u;
    return h;
}

// How a run is handed its moves: one at a time, in batches of moves, or in
// batches each move of which is handed to the run's plotter.
enum class Handed { one_by_one, batched, plotted };

// Text on rows the run crosses, text kept pending where its pixels land, then
// a run of `moves` scattered over both, over its counter and onto the page's
// edges and beyond, in a window of `side` pixels a side (finer text at a
// factor of 2 or more, scaled between), every move watched or not.
Shown run(gfx::ScriptedBackend& script, bool watched, int side, int moves, int frame_moves,
          Handed handed = Handed::one_by_one) {
    script.idle(3);
    gfx::WindowPicture picture;
    if (const int factor = picture.resize(1000, 1000, side, side)) gfx::keep_fine_text(factor);
    Shown out;
    out.window.assign(static_cast<std::size_t>(side) * side, 0);
    out.screen = out.window;
    bool first = true;
    script.on_present_changes = [&](const gfx::Page& page, const gfx::Changes& changed) {
        const gfx::Rect written = picture.draw(page, changed, first, 3, out.window.data(), side);
        first = false;
        for (int y = written.y0; y <= written.y1; ++y)
            for (int x = written.x0; x <= written.x1; ++x)
                out.screen[static_cast<std::size_t>(y) * side + x] = out.window[static_cast<std::size_t>(y) * side + x];
        out.frames.push_back(hash_of(out.window));
    };
    gfx::watch_runs(watched);
    setbkcolor(3);
    cleardevice();
    setcolor(8);
    settextstyle(3, 0, 3);
    outtextxy(120, 200, "Wig = 42");  // drawn: its rows blend
    delay(1);
    outtextxy(400, 300, "pending");  // kept pending while the run begins, on rows of its own
    {
        gfx::Run r(140, 210, "i = ");
        std::vector<Move> batch;
        std::uint32_t seed = 11;
        for (int i = 0; i < moves; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The first move lands in the pending text.
            int x = i == 0 ? 410 : 100 + static_cast<int>(seed >> 8) % 500;
            int y = i == 0 ? 305 : 190 + static_cast<int>(seed >> 20) % 60;
            // Now and then on an edge of the page, or just beyond it.
            const int edges[] = {-1, 0, 999, 1000};
            if (i % 97 == 5) x = edges[(seed >> 3) % 4];
            if (i % 89 == 7) y = edges[(seed >> 5) % 4];
            // Batched: in runs of 97 moves, each ending at a frame; else one by one.
            batch.push_back({{x, y}, 0, static_cast<int>(seed >> 4) % 16, {}});
            if (handed == Handed::one_by_one || batch.size() == 97 || (i + 1) % frame_moves == 0 || i + 1 == moves) {
                if (handed == Handed::plotted)
                    r.plot(static_cast<int>(batch.size()), i, [&](auto plot) {
                        for (const Move& m : batch) plot(m);
                        return plot;
                    });
                else
                    r.moves(batch.data(), static_cast<int>(batch.size()), i);
                batch.clear();
            }
            if ((i + 1) % frame_moves == 0) r.progress(i + 1);
        }
        r.end();
    }
    const auto before = script.now_ms();
    mousedown();
    out.waited_after = script.now_ms() - before;
    gfx::watch_runs(false);
    out.page_hash = gfx::hash_page(gfx::page(0));
    gfx::WindowPicture whole;
    whole.resize(1000, 1000, side, side);
    out.redrawn.assign(out.window.size(), 0);
    whole.draw(gfx::page(0), {}, true, 3, out.redrawn.data(), side);
    script.on_present_changes = nullptr;
    return out;
}

TEST(Run, EveryFrameIsWhatDrawingEachMoveShows) {
    const struct {
        const char* what;
        int side, moves, frame_moves;
    } cases[] = {
        {"frames of 800 moves", 1000, 12000, 800},
        {"finer text", 2000, 12000, 800},
        {"scaled down", 650, 12000, 800},
        {"finer text scaled", 2600, 12000, 800},
        {"frames longer than the list", 1000, 30000, 3 * gfx::Changes::max_listed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool paced : {false, true}) {
            SCOPED_TRACE(paced ? "paced" : "headless");
            const auto go = [&](bool watched, Handed handed) {
                gfx::set_deferred_text(!watched);
                auto& script = fresh_window();
                script.paced_runs = paced;
                Shown s = run(script, watched, c.side, c.moves, c.frame_moves, handed);
                gfx::set_deferred_text(true);
                return s;
            };
            const Shown each_move = go(true, Handed::one_by_one), own = go(false, Handed::one_by_one);
            for (const Handed handed : {Handed::batched, Handed::plotted}) {
                SCOPED_TRACE(handed == Handed::batched ? "batched" : "plotted");
                const Shown s = go(false, handed);
                EXPECT_EQ(s.page_hash, each_move.page_hash);
                EXPECT_EQ(s.frames, each_move.frames);
                EXPECT_TRUE(s.window == s.redrawn) << "what changed was not all shown";
                EXPECT_TRUE(s.screen == s.redrawn) << "what changed was not all said to be written";
            }
            EXPECT_EQ(go(true, Handed::plotted).frames, each_move.frames) << "watched, plotted";
            EXPECT_EQ(own.page_hash, each_move.page_hash);
            EXPECT_EQ(own.frames, each_move.frames);
            EXPECT_TRUE(own.window == own.redrawn) << "what changed was not all shown";
            EXPECT_TRUE(each_move.window == each_move.redrawn);
            EXPECT_TRUE(own.screen == own.redrawn) << "what changed was not all said to be written";
            EXPECT_TRUE(each_move.screen == each_move.redrawn);
            EXPECT_EQ(own.waited_after, 0u) << "the poll after a run idled as if nothing was drawn";
        }
    }
}

// Moves that land on pixels already of their colour change nothing a window
// must show again: only the others are listed.
TEST(Run, PixelsThatKeepTheirColourAreNotShownAgain) {
    auto& script = fresh_window();
    script.idle(3);
    setbkcolor(3);
    cleardevice();
    delay(1);
    int listed = -1;
    script.on_present_changes = [&](const gfx::Page&, const gfx::Changes& changed) { listed = changed.listed_count(); };
    {
        gfx::Run r(100, 50, "i = ");
        std::vector<Move> moves;
        for (int i = 0; i < 300; ++i) moves.push_back({{200 + i, 400 + i % 7}, 0, i % 3 ? 3 : 8, {}});
        r.moves(moves.data(), static_cast<int>(moves.size()), 299);
        r.end();
    }
    delay(1);
    EXPECT_EQ(listed, 100);
    EXPECT_EQ(count_colour(8, 200, 400, 499, 406), 100);
    script.on_present_changes = nullptr;
}

// A frame of a paced build-up holds a few milliseconds of moves at most:
// where they take longer than that, frames come every few hundred moves
// (and the thousand a pause may step back through) however many a frame
// was to hold, and the page ends as it would at once.
TEST(Run, AFrameHoldsOnlyAFewMillisecondsOfMoves) {
    const auto build_up = [](bool paced, int ms_per_clock_read) {
        auto& script = fresh_window();
        script.paced_runs = paced;
        script.ms_per_clock_read = ms_per_clock_read;
        setbkcolor(3);
        cleardevice();
        point current{500, 500};
        std::uint32_t seed = 5;
        run_steps(
            current, 100000, {100, 50}, 50000,
            [&](Move* out, int count, point& from) {
                for (int k = 0; k < count; ++k) {
                    seed = seed * 1103515245u + 12345u;
                    from = {static_cast<int>(seed >> 8) % 1000, static_cast<int>(seed >> 20) % 1000};
                    out[k] = {from, 0, 8, {}};
                }
            },
            "");
        return std::pair{script.presents, gfx::hash_page(gfx::page(0))};
    };
    const auto at_once = build_up(false, 0).second;
    const auto [paced_frames, paced] = build_up(true, 0);
    const auto [slow_frames, slow] = build_up(true, 1);
    EXPECT_EQ(paced_frames, 2u) << "moves that take no time: a frame every 50,000";
    // A spent frame still makes the moves a pause may step back through.
    EXPECT_GE(slow_frames, 100000u / ((gfx::frame_moves_ms + 1) * 256 + MoveHistory::kept))
        << "moves that take a millisecond a batch";
    EXPECT_EQ(paced, at_once);
    EXPECT_EQ(slow, at_once);
}

}  // namespace
