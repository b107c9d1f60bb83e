// Pausing, stepping and slowing a build-up in a window: every drawing and a
// game of the explorer's end on the page they end on untouched, and the
// steps are shown over the page and said.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "app/program.h"
#include "explore/play.h"
#include "explore/random.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/picture.h"
#include "harness.h"
#include "moves/chaos_run.h"

namespace {

struct Outcome {
    std::uint64_t page = 0;
    bool shown_is_page = false;         // what a window was given to show ends as the page
    std::vector<gfx::StepMarks> marks;  // each shown with a jump
    std::vector<std::string> said;
    // At each frame with a jump: the counter's cells as drawn, and the last thing said.
    std::vector<std::vector<std::uint8_t>> counters;
    std::vector<std::string> said_then;
    // At each frame: the page as the window shows it, the marks' pixels over it.
    std::vector<gfx::Page> shown_pages;
};

using Keys = std::function<void(gfx::ScriptedBackend&)>;

// What each drawing asks for before its starting point.
const std::map<Screen, std::function<void(gfx::ScriptedBackend&)>> before_start = {
    {screen_named("sierpinski_3"), [](gfx::ScriptedBackend& s) { s.press(500, 150).idle(3).press(150, 850).press(850, 850); }},
    {screen_named("sierpinski_N"),
     [](gfx::ScriptedBackend& s) {
         s.type("5\r").idle(12).press(500, 150).press(850, 400).press(700, 850).press(300, 850).press(150, 400);
     }},
};

const gfx::Rect counter_cells = text_box({3, 3}, 100, 50, "i = 0000000");

struct Watch {
    bool counters = false, pages = false;
};

Outcome run(const std::function<void()>& drawing, const std::function<void(gfx::ScriptedBackend&)>& script,
            const Keys& keys, std::uint64_t press_at_ms = UINT64_MAX, Watch watch = {}) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    std::memset(M, 0, sizeof M);
    chosen_run_speed = full_speed;
    slow_run_speed = 1;
    auto& s = fresh_window();
    s.paced_runs = true;
    s.record_descriptions = true;
    s.press_waiting_at_ms = press_at_ms;
    Outcome o;
    gfx::WindowPicture picture;
    picture.resize(1000, 1000, 1000, 1000);
    std::vector<std::uint32_t> window(1000 * 1000);
    bool first = true;
    s.on_present_changes = [&](const gfx::Page& page, const gfx::Changes& changed) {
        if (s.step_marks.jump) {
            o.marks.push_back(s.step_marks);
            if (watch.counters) {
                o.counters.push_back(area(counter_cells, 0));
                o.said_then.push_back(s.descriptions.empty() ? "" : s.descriptions.back());
            }
        }
        if (watch.pages) {
            gfx::Page shown = page;
            for (const auto& p : s.step_marks.pixels) shown.pixels[static_cast<std::size_t>(p.y) * 1000 + static_cast<std::size_t>(p.x)] = static_cast<std::uint8_t>(p.colour);
            o.shown_pages.push_back(std::move(shown));
        }
        picture.draw(page, changed, first, 3, window.data(), 1000);
        first = false;
    };
    keys(s);
    script(s);
    std::srand(1);
    settextstyle(5, 0, 2);
    drawing();
    o.page = gfx::hash_page(gfx::page(0));
    std::vector<std::uint32_t> whole(window.size());
    gfx::WindowPicture redrawn;
    redrawn.resize(1000, 1000, 1000, 1000);
    redrawn.draw(gfx::page(0), {}, true, 3, whole.data(), 1000);
    o.shown_is_page = whole == window;
    o.said = s.descriptions;
    return o;
}

Outcome run_drawing(const ScreenRow& row, const Keys& keys, std::uint64_t press_at_ms = UINT64_MAX,
                    Watch watch = {}) {
    const auto found = before_start.find(row.screen);
    return run([&] { row.run(); },
               [&](gfx::ScriptedBackend& s) {
                   if (found != before_start.end()) found->second(s);
                   s.idle(2).press(333, 610).idle(2).press(1, 1);
               },
               keys, press_at_ms, watch);
}

int said_with(const Outcome& o, const std::string& part) {
    int n = 0;
    for (const auto& d : o.said) n += d.find(part) != std::string::npos;
    return n;
}

// The move numbers said about moves, in order: "i = N: ..." and "back at i = N: ...".
std::vector<int> moves_said(const Outcome& o) {
    std::vector<int> n;
    for (const auto& d : o.said) {
        const std::size_t at = d.find("i = ");
        if (at != std::string::npos && d.find(": towards") != std::string::npos) n.push_back(std::atoi(d.c_str() + at + 4));
    }
    return n;
}

// The number in the first sentence that has `part` followed by a number.
int number_after(const Outcome& o, const std::string& part) {
    for (const auto& d : o.said)
        if (const std::size_t at = d.find(part); at != std::string::npos) return std::atoi(d.c_str() + at + part.size());
    return -1;
}

// Space, five steps on, two back, one on again, Space.
void pause_and_step(gfx::ScriptedBackend& s) {
    s.run_key(300, ' ');
    std::uint64_t t = 400;
    for (const int key : {gfx::key_right, gfx::key_right, gfx::key_right, gfx::key_right, gfx::key_right, gfx::key_left,
                          gfx::key_left, gfx::key_right})
        s.run_key(t += 150, key);
    s.run_key(t + 200, ' ');
}

TEST(Stepping, EveryDrawingPausedAndSteppedEndsOnItsOwnPage) {
    for (const ScreenRow& row : screen_table) {
        if (!row.chooser) continue;
        SCOPED_TRACE(row.name);
        const Outcome plain = run_drawing(row, [](gfx::ScriptedBackend&) {});
        const Outcome stepped = run_drawing(row, pause_and_step);
        EXPECT_EQ(stepped.page, plain.page);
        EXPECT_TRUE(stepped.shown_is_page) << "a change was never shown";
        EXPECT_TRUE(plain.marks.empty());
        // Where each step landed, as shown: the last move made when it
        // paused, five on, two back, one on again.
        std::vector<std::pair<int, int>> landed;
        std::vector<std::size_t> put_back;
        for (const auto& m : stepped.marks)
            if (landed.empty() || landed.back() != std::pair{m.at_x, m.at_y}) {
                landed.emplace_back(m.at_x, m.at_y);
                put_back.push_back(m.pixels.size());
            }
        ASSERT_EQ(landed.size(), 9u);
        EXPECT_EQ(landed[6], landed[4]);
        EXPECT_EQ(landed[7], landed[3]);
        EXPECT_EQ(landed[8], landed[4]);
        // What the page held under the moves taken back is shown over it.
        EXPECT_EQ(put_back, (std::vector<std::size_t>{0, 0, 0, 0, 0, 0, 1, 2, 1}));
        // Each jump lands halfway from the point to the target it is drawn to.
        for (const auto& m : stepped.marks) ASSERT_EQ((point{m.at_x, m.at_y}), halfway({m.from_x, m.from_y}, {m.to_x, m.to_y}));
        // Every number said names the move the counter shows.
        const int paused = number_after(stepped, "paused at i = ");
        const std::vector<int> expected{paused + 1, paused + 2, paused + 3, paused + 4, paused + 5,
                                        paused + 4, paused + 3, paused + 4};
        EXPECT_EQ(moves_said(stepped), expected);
        EXPECT_EQ(number_after(stepped, "going on from i = "), paused + 4);
        EXPECT_EQ(said_with(stepped, "back at i = "), 2);
    }
}

TEST(Stepping, TheCounterShowsTheMoveSaid) {
    const Outcome o = run_drawing(row_of(screen_named("square_1")), pause_and_step, UINT64_MAX, {.counters = true});
    ASSERT_EQ(o.counters.size(), o.said_then.size());
    ASSERT_FALSE(o.counters.empty());
    for (std::size_t k = 0; k < o.counters.size(); ++k) {
        const std::string& said = o.said_then[k];
        const std::size_t at = said.find("i = ");
        ASSERT_NE(at, std::string::npos) << said;
        const std::string shown = "i = " + std::to_string(std::atoi(said.c_str() + at + 4));
        const gfx::Rect cells = text_box({3, 3}, 100, 50, shown);
        std::vector<std::uint8_t> drawn;
        for (int y = cells.y0; y <= cells.y1; ++y)
            for (int x = cells.x0; x <= cells.x1; ++x)
                drawn.push_back(o.counters[k][static_cast<std::size_t>(y - counter_cells.y0) *
                                                  static_cast<std::size_t>(counter_cells.x1 - counter_cells.x0 + 1) +
                                              static_cast<std::size_t>(x - counter_cells.x0)]);
        EXPECT_EQ(drawn, text_alone(cells, {3, 3}, 100, 50, shown)) << said;
        // And the log beside the picture ends with that move, while paused.
        const std::vector<std::string>& log = o.marks[k].log;
        if (said.find("going on") != std::string::npos) continue;
        ASSERT_FALSE(log.empty()) << said;
        EXPECT_EQ(log.back().rfind(shown + ": ", 0), 0u) << log.back() << " / " << said;
        EXPECT_LE(log.size(), 4u);
    }
}

// A game of the explorer, as a drawing of moves moves.
std::function<void()> game_of(const std::string& settings) {
    return [settings] { explore::play_game(explore::read_settings(settings).game, ""); };
}
const std::string explored = "v=5 r=1/phi rule=not-neighbour colour=target seed=3 moves=";
void nothing(gfx::ScriptedBackend&) {}

TEST(Stepping, BackThroughTheLastThousandMovesHoweverMadeShowsTheirPage) {
    // Paused after the moves of a few frames, 1,100 steps back: the window
    // shows the page after the move named, and no further than the moves kept.
    const Outcome stepped = run(game_of(explored + "1e6"), nothing, [](gfx::ScriptedBackend& s) {
        s.run_key(300, ' ');
        for (int k = 0; k < 1100; ++k) s.run_key(400, gfx::key_left);
        s.run_key(500, ' ');
    }, UINT64_MAX, {.pages = true});
    const int paused = number_after(stepped, "paused at i = ");
    const std::vector<int> said = moves_said(stepped);
    ASSERT_FALSE(said.empty());
    const int back_at = said.back();
    EXPECT_LE(back_at, paused - 1000);
    EXPECT_GT(back_at, paused - 1100) << "further back than the moves kept";
    EXPECT_EQ(said.size(), 1u) << "a burst of keys is said once, where it ends";
    EXPECT_EQ(number_after(stepped, "going on from i = "), back_at);
    // The frame shown there, against a game of that many moves.
    const gfx::Page* there = nullptr;
    for (const gfx::Page& p : stepped.shown_pages) there = &p;  // the last frame before going on has the most put back
    std::size_t most = 0;
    for (std::size_t k = 0; k < stepped.marks.size(); ++k) most = std::max(most, stepped.marks[k].pixels.size());
    EXPECT_GE(most, 900u);
    const Outcome short_game = run(game_of(explored + std::to_string(back_at + 1)), nothing, nothing);
    bool found = false;
    for (const gfx::Page& p : stepped.shown_pages) found = found || gfx::hash_page(p) == short_game.page;
    EXPECT_TRUE(found) << "no frame showed the page after i = " << back_at;
    (void)there;
    const Outcome plain = run(game_of(explored + "1e6"), nothing, nothing);
    EXPECT_EQ(stepped.page, plain.page);
    // Where the moves take longer than a frame may (a millisecond each time
    // the clock is read), the frames end early, with the thousand moves
    // before the pause kept all the same.
    const Outcome slow = run(game_of(explored + "1e6"), nothing, [](gfx::ScriptedBackend& s) {
        s.ms_per_clock_read = 1;
        s.run_key(300, ' ');
        for (int k = 0; k < 1100; ++k) s.run_key(400, gfx::key_left);
        s.run_key(500, ' ');
    });
    const std::vector<int> slow_said = moves_said(slow);
    ASSERT_FALSE(slow_said.empty());
    EXPECT_LE(slow_said.back(), number_after(slow, "paused at i = ") - 1000);
    EXPECT_EQ(slow.page, plain.page);
}

TEST(Stepping, SlowSpeedsStayChosenAndAPressWhilePausedFinishes) {
    const ScreenRow& square = row_of(screen_named("square_1"));
    const Outcome plain = run_drawing(square, nothing);
    // S: two moves a second, each said; S again: full speed.
    const Outcome slow = run_drawing(square, [](gfx::ScriptedBackend& s) {
        s.run_key(100, 's');
        s.run_key(5000, 'S');
    });
    EXPECT_EQ(slow.page, plain.page);
    EXPECT_EQ(said_with(slow, "2 moves a second"), 1);
    EXPECT_EQ(said_with(slow, "full speed"), 1);
    const int slow_moves = static_cast<int>(moves_said(slow).size());
    EXPECT_GE(slow_moves, 9);
    EXPECT_LE(slow_moves, 11) << "two a second for five seconds";
    // S at the starting point: slowly from the first move.
    const Outcome from_start = run_drawing(square, [](gfx::ScriptedBackend& s) {
        s.type("S");
        s.run_key(3000, 'S');
    });
    EXPECT_EQ(from_start.page, plain.page);
    ASSERT_FALSE(moves_said(from_start).empty());
    EXPECT_EQ(moves_said(from_start).front(), 0);
    // S while paused steps slowly from there.
    const Outcome paused_then_slow = run_drawing(square, [](gfx::ScriptedBackend& s) {
        s.run_key(300, ' ');
        s.run_key(400, 's');
        s.run_key(2500, 's');
    });
    EXPECT_EQ(paused_then_slow.page, plain.page);
    const int paused = number_after(paused_then_slow, "paused at i = ");
    ASSERT_FALSE(moves_said(paused_then_slow).empty());
    EXPECT_EQ(moves_said(paused_then_slow).front(), paused + 1);
    // Minus goes down through the speeds, each said as the page's speed list names it.
    const Outcome down = run_drawing(square, [](gfx::ScriptedBackend& s) {
        for (int k = 0; k < 5; ++k) s.run_key(100 + 10 * k, '-');
    }, 1000);
    EXPECT_EQ(down.page, plain.page);
    for (const char* speed : {"100 moves a second", "20 moves a second", "5 moves a second", "2 moves a second",
                              "1 move a second"})
        EXPECT_EQ(said_with(down, speed), 1) << speed;
    // A speed chosen stays for the next build-up: minus from full is 100 a second.
    const Outcome chosen = run_drawing(square, [](gfx::ScriptedBackend& s) { s.run_key(100, '-'); }, 1500);
    EXPECT_EQ(chosen.page, plain.page);
    EXPECT_EQ(said_with(chosen, "100 moves a second"), 1);
    EXPECT_EQ(chosen_run_speed, full_speed - 1);
    // From 100 ms to the press at 1.5 s: about 140 moves, each shown with its jump.
    std::set<std::pair<int, int>> landed;
    for (const auto& m : chosen.marks) landed.insert({m.at_x, m.at_y});
    EXPECT_NEAR(static_cast<double>(landed.size()), 140, 12);
    // A press while paused: the rest at once, and the same page.
    const Outcome pressed = run_drawing(square, [](gfx::ScriptedBackend& s) { s.run_key(300, ' '); }, 900);
    EXPECT_EQ(pressed.page, plain.page);
    EXPECT_EQ(said_with(pressed, "paused at i = "), 1);
}

TEST(Stepping, StartedPausedTheRightArrowMakesTheFirstMoves) {
    const ScreenRow& square = row_of(screen_named("square_1"));
    const Outcome plain = run_drawing(square, nothing);
    const Outcome o = run_drawing(square, [](gfx::ScriptedBackend& s) {
        s.type("P");
        for (const std::uint64_t t : {200, 400, 600, 800}) s.run_key(t, t == 800 ? gfx::key_left : gfx::key_right);
        s.run_key(1000, ' ');
    });
    EXPECT_EQ(o.page, plain.page);
    EXPECT_EQ(said_with(o, "paused before the first move"), 1);
    EXPECT_EQ(moves_said(o), (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(number_after(o, "going on from i = "), 1);
    ASSERT_FALSE(o.marks.empty());
    EXPECT_EQ(o.marks.front().from_x, 333) << "the first jump is from the starting point";
}

TEST(Stepping, TwoQuickStepsBothCountAndAHeldArrowKeepsItsPace) {
    const ScreenRow& square = row_of(screen_named("square_1"));
    const Outcome o = run_drawing(square, [](gfx::ScriptedBackend& s) {
        s.run_key(300, ' ').run_key(400, gfx::key_right).run_key(405, gfx::key_right);
        // Held for a second: the keyboard repeats it 30 times a second.
        for (std::uint64_t t = 1000; t <= 2000; t += 33) s.run_key(t, gfx::key_right);
        s.run_key(2200, ' ');
    });
    const int paused_at = number_after(o, "paused at i = ");
    const std::vector<int> said = moves_said(o);
    ASSERT_GE(said.size(), 2U);
    EXPECT_EQ(said.front(), paused_at + 2);
    EXPECT_GE(said.back() - said.front(), 9);
    EXPECT_LE(said.back() - said.front(), 12) << "about ten steps a second while held";
}

TEST(Stepping, KeysAsTheBuildUpEndsAreItsOwn) {
    // The square's 100,001 moves take two seconds: Space just after, then a
    // step back, a step on that has no move left to make, and Space.
    const ScreenRow& square = row_of(screen_named("square_1"));
    const Outcome plain = run_drawing(square, nothing);
    const Outcome o = run_drawing(square, [](gfx::ScriptedBackend& s) {
        s.run_key(2150, ' ').run_key(2250, gfx::key_left).run_key(2400, gfx::key_right).run_key(2550, gfx::key_right);
        s.run_key(2700, ' ');
    });
    EXPECT_EQ(o.page, plain.page);
    EXPECT_EQ(number_after(o, "paused at i = "), 100000);
    EXPECT_EQ(moves_said(o), (std::vector<int>{99999, 100000}));
    EXPECT_EQ(said_with(o, "finished at i = 100000"), 1);
}

TEST(Stepping, EscapeLeavesAGameOfTheExplorerOnly) {
    const auto escape = [](gfx::ScriptedBackend& s) { s.run_key(300, gfx::key_escape); };
    const Outcome plain = run(game_of(explored + "1e6"), nothing, nothing);
    const Outcome left = run(game_of(explored + "1e6"), nothing, escape);
    EXPECT_NE(left.page, plain.page);
    EXPECT_EQ(said_with(left, "finished"), 0);
    const ScreenRow& square = row_of(screen_named("square_1"));
    EXPECT_EQ(run_drawing(square, escape).page, run_drawing(square, nothing).page) << "a drawing goes on";
}

std::vector<std::uint64_t> saved_pages;
void remember_saved_page() { saved_pages.push_back(gfx::hash_page(gfx::page(getvisualpage()))); }

// Ctrl+S during a build-up is kept for its end: the build-up goes on to the
// same page, which is saved once, whole.
TEST(Stepping, CtrlSDuringABuildUpSavesThePictureOnceItIsWhole) {
    const ScreenRow& square = row_of(screen_named("square_1"));
    const Outcome plain = run_drawing(square, [](gfx::ScriptedBackend&) {});
    saved_pages.clear();
    gfx::set_save_handler(remember_saved_page);
    const Outcome saving = run([&] { square.run(); },
                               [](gfx::ScriptedBackend& s) {
                                   s.idle(2).press(333, 610).key(gfx::key_save).key(gfx::key_save).idle(2).press(1, 1);
                               },
                               [](gfx::ScriptedBackend&) {});
    gfx::set_save_handler(nullptr);
    EXPECT_EQ(saving.page, plain.page);
    EXPECT_EQ(saved_pages, (std::vector<std::uint64_t>{plain.page, plain.page})) << "each Ctrl+S, once the page is whole";
}

TEST(Stepping, AGameOfTheExplorersPausedAndSteppedEndsOnItsOwnPage) {
    const Outcome plain = run(game_of(explored + "1e6"), nothing, nothing);
    const Outcome stepped = run(game_of(explored + "1e6"), nothing, [](gfx::ScriptedBackend& s) {
        pause_and_step(s);
        s.run_key(1800, 'S');
        s.run_key(3700, 'S');
    });
    EXPECT_EQ(stepped.page, plain.page);
    EXPECT_EQ(moves_said(stepped).size(), 8u + 4u) << "and two a second for two seconds";
}

std::string copied;
void remember_copied() { copied = shown_settings(); }

// The lesson: started paused, ten steps, three back, Ctrl+C. The text copied
// names the move shown; its game pauses there by itself, on the same marks
// and log, and goes on to the drawing's own page.
TEST(Stepping, APausedDrawingCopiesATextThatPausesWhereItIs) {
    const ScreenRow& square = row_of(screen_named("square_1"));
    const Outcome plain = run_drawing(square, nothing);
    copied.clear();
    gfx::set_copy_handler(remember_copied);
    const Outcome teacher = run([] {
                                    restart_random(1);  // as the program starts
                                    run_screen(screen_named("square_1"));
                                },
                                [](gfx::ScriptedBackend& s) { s.type("P").idle(2).press(333, 610).idle(2).press(1, 1); },
                                [](gfx::ScriptedBackend& s) {
                                    std::uint64_t t = 200;
                                    for (int i = 0; i < 13; ++i) s.run_key(t += 150, i < 10 ? gfx::key_right : gfx::key_left);
                                    s.run_key(t + 150, gfx::key_copy);
                                    s.run_key(t + 300, ' ');
                                });
    gfx::set_copy_handler(nullptr);
    EXPECT_EQ(teacher.page, plain.page);
    EXPECT_NE(copied.find("preset=square_1 start=333,610 pause-at=6"), std::string::npos) << copied;
    ASSERT_FALSE(teacher.marks.empty());
    const gfx::StepMarks& shown = teacher.marks.back();
    ASSERT_FALSE(shown.log.empty());
    EXPECT_EQ(shown.log.back().rfind("i = 6: ", 0), 0u) << shown.log.back();

    // A press at 1.5 s finishes it, paused or not.
    const Outcome cls = run(game_of(copied), nothing, nothing, 1500);
    EXPECT_EQ(number_after(cls, "paused at i = "), 6);
    ASSERT_FALSE(cls.marks.empty());
    const gfx::StepMarks& first = cls.marks.front();
    EXPECT_EQ(first.log, shown.log);
    EXPECT_EQ(std::tie(first.from_x, first.from_y, first.to_x, first.to_y, first.at_x, first.at_y),
              std::tie(shown.from_x, shown.from_y, shown.to_x, shown.to_y, shown.at_x, shown.at_y));
    EXPECT_EQ(cls.page, plain.page) << "going on, the drawing's own page";
}

// Each step names the target by the letter drawn beside it, in the log and
// in what is said: a hexagon, lettered the other way round from the order
// its targets are made in, lands halfway to the target of the letter named.
TEST(Stepping, EachStepNamesTheLetterDrawn) {
    const std::string settings = "v=6 rule=not-last colour=target seed=5 moves=1e5";
    const explore::Game game = explore::read_settings(settings).game;
    const std::vector<point> targets = explore::targets(game);
    const auto lands = [&](char letter, point from, point to) {
        const point t = targets[static_cast<std::size_t>(explore::target_of_letter(game, letter - 'A'))];
        return halfway(from, t) == to;
    };
    const Outcome stepped = run(game_of(settings), nothing, pause_and_step);
    int said = 0, logged = 0;
    for (const std::string& d : stepped.said) {
        char letter = 0;
        point from{}, to{};
        if (const auto at = d.find(": towards "); at != std::string::npos &&
            std::sscanf(d.c_str() + at, ": towards %c, from %d, %d to %d, %d", &letter, &from.x, &from.y, &to.x, &to.y) == 5) {
            EXPECT_TRUE(lands(letter, from, to)) << d;
            ++said;
        }
    }
    for (const gfx::StepMarks& m : stepped.marks)
        for (const std::string& line : m.log) {
            char letter = 0;
            point from{}, to{};
            int n = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "i = %d: %c, %d,%d -> %d,%d", &n, &letter, &from.x, &from.y, &to.x, &to.y), 6) << line;
            EXPECT_TRUE(lands(letter, from, to)) << line;
            ++logged;
        }
    EXPECT_EQ(said, 8);
    EXPECT_GT(logged, 8);
}

// A game of maps: each step named by its map, its line from the point to
// where the map puts it.
TEST(Stepping, AGameOfMapsNamesTheMapOfEachStep) {
    const auto game = explore::read_settings("preset=fern moves=1e5").game;
    const auto play = [&] { explore::play_game(game, ""); };
    const auto nothing = [](gfx::ScriptedBackend&) {};
    const Outcome plain = run(play, nothing, nothing);
    const Outcome stepped = run(play, nothing, pause_and_step);
    EXPECT_EQ(stepped.page, plain.page);
    EXPECT_EQ(said_with(stepped, "towards "), 0);
    EXPECT_EQ(said_with(stepped, ": map "), 6 + 2);
    ASSERT_FALSE(stepped.marks.empty());
    for (const gfx::StepMarks& m : stepped.marks) {
        EXPECT_EQ(m.to_x, m.at_x);
        EXPECT_EQ(m.to_y, m.at_y);
    }
    for (const std::string& said : stepped.said)
        if (const auto at = said.find(": map "); at != std::string::npos) {
            const int map = std::atoi(said.c_str() + at + 6);
            EXPECT_TRUE(map >= 1 && map <= 4) << said;
        }
}

}  // namespace
