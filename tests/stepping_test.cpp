// Pausing, stepping and slowing a build-up in a window: every drawing and a
// game of the explorer's end on the page they end on untouched, and the
// steps are shown over the page and said.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "gfx/picture.h"
#include "harness.h"

namespace {

struct Outcome {
    std::uint64_t page = 0;
    bool shown_is_page = false;         // what a window was given to show ends as the page
    std::vector<gfx::StepMarks> marks;  // each shown with a jump
    std::vector<std::string> said;
};

using Keys = std::function<void(gfx::ScriptedBackend&)>;

// What each drawing asks for before its starting point.
const std::map<Screen, std::function<void(gfx::ScriptedBackend&)>> before_start = {
    {Screen::sierpinski_3, [](gfx::ScriptedBackend& s) { s.press(500, 150).idle(3).press(150, 850).press(850, 850); }},
    {Screen::sierpinski_N,
     [](gfx::ScriptedBackend& s) {
         s.type("5\r").idle(12).press(500, 150).press(850, 400).press(700, 850).press(300, 850).press(150, 400);
     }},
};

Outcome run(const std::function<void()>& drawing, const std::function<void(gfx::ScriptedBackend&)>& script,
            const Keys& keys, std::uint64_t press_at_ms = UINT64_MAX) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    std::memset(M, 0, sizeof M);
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
        if (s.step_marks.jump) o.marks.push_back(s.step_marks);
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

Outcome run_drawing(const ScreenRow& row, const Keys& keys, std::uint64_t press_at_ms = UINT64_MAX) {
    const auto found = before_start.find(row.screen);
    return run([&] { row.run(); },
               [&](gfx::ScriptedBackend& s) {
                   if (found != before_start.end()) found->second(s);
                   s.idle(2).press(333, 610).idle(2).press(1, 1);
               },
               keys, press_at_ms);
}

int said_with(const Outcome& o, const std::string& part) {
    int n = 0;
    for (const auto& d : o.said) n += d.find(part) != std::string::npos;
    return n;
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
        // Shown over the page: 1 to 5 steps, then 3, then 4 again.
        std::vector<std::size_t> counts;
        for (const auto& m : stepped.marks)
            if (counts.empty() || counts.back() != m.pending.size()) counts.push_back(m.pending.size());
        EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4, 5, 4, 3, 4})) << "steps shown";
        // Each jump lands halfway from the point to the target it is drawn to.
        for (const auto& m : stepped.marks) {
            const auto& last = m.pending.back();
            ASSERT_EQ((point{last.x, last.y}), halfway({m.from_x, m.from_y}, {m.to_x, m.to_y}));
        }
        EXPECT_EQ(said_with(stepped, "paused at i = "), 1);
        EXPECT_EQ(said_with(stepped, "going on from i = "), 1);
        EXPECT_EQ(said_with(stepped, ": move "), 6);
        EXPECT_EQ(said_with(stepped, "back at move"), 2);
    }
}

TEST(Stepping, SlowlyThenAtPaceAndAPressWhilePausedFinishes) {
    const ScreenRow& square = row_of(Screen::square_1);
    const Outcome plain = run_drawing(square, [](gfx::ScriptedBackend&) {});
    const Outcome slow = run_drawing(square, [](gfx::ScriptedBackend& s) { s.run_key(100, 's'); });
    EXPECT_EQ(slow.page, plain.page);
    EXPECT_EQ(said_with(slow, ": move "), 20) << "twenty moves said, one at a time";
    EXPECT_GE(slow.marks.size(), 20u);
    // S typed at the starting point: slowly from the first move.
    const Outcome from_start = run_drawing(square, [](gfx::ScriptedBackend& s) { s.type("S"); });
    EXPECT_EQ(from_start.page, plain.page);
    EXPECT_EQ(said_with(from_start, ": move 1: towards "), 1);
    EXPECT_EQ(said_with(from_start, ": move "), 20);
    // A press while paused: the rest at once, and the same page.
    const Outcome pressed = run_drawing(
        square, [](gfx::ScriptedBackend& s) { s.run_key(300, ' '); }, 900);
    EXPECT_EQ(pressed.page, plain.page);
    EXPECT_EQ(said_with(pressed, "paused at i = "), 1);
}

TEST(Stepping, AGameOfTheExplorersPausedAndSteppedEndsOnItsOwnPage) {
    const auto game = explore::read_settings("v=5 r=1/phi rule=not-neighbour colour=target moves=1e6 seed=3").game;
    const auto play = [&] { explore::play_game(game, ""); };
    const auto nothing = [](gfx::ScriptedBackend&) {};
    const Outcome plain = run(play, nothing, nothing);
    const Outcome stepped = run(play, nothing, [](gfx::ScriptedBackend& s) {
        pause_and_step(s);
        s.run_key(1800, 'S');
    });
    EXPECT_EQ(stepped.page, plain.page);
    EXPECT_EQ(said_with(stepped, ": move "), 6 + 20);
    EXPECT_EQ(said_with(stepped, "towards "), 26 + 2) << "and the two steps back";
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
        ASSERT_FALSE(m.pending.empty());
        EXPECT_EQ(m.to_x, m.pending.back().x);
        EXPECT_EQ(m.to_y, m.pending.back().y);
    }
    for (const std::string& said : stepped.said)
        if (const auto at = said.find(": map "); at != std::string::npos) {
            const int map = std::atoi(said.c_str() + at + 6);
            EXPECT_TRUE(map >= 1 && map <= 4) << said;
        }
}

}  // namespace
