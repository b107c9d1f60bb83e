// What screen readers hear: every screen names itself and what can be done
// there as it starts, every prompt is announced, and a finished drawing says
// its counter; typing is on exactly while the number entry waits for keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "data/run_data.h"
#include "drawings/drawings.h"
#include "harness.h"

namespace {

// Runs the driver from the menu through `script` and returns what was said.
std::vector<std::string> said(const std::function<void(gfx::ScriptedBackend&)>& script) {
    // The script is queued before the driver starts. The screens go on for ever by themselves, so
    // running out of script, which throws ScriptEnded, is the expected way out, and what was
    // recorded up to then is the result.
    auto& backend = fresh_window();
    backend.record_descriptions = true;
    script(backend);
    EXPECT_THROW(run_screens(Screen::menu), gfx::ScriptEnded);
    return backend.descriptions;
}

// The chooser's drawings, those the layout gives first and any after them,
// then "Back".
std::string chooser_said() {
    std::string said = "Chooser: ";
    for (const LaidOutDrawing& d : laid_out_drawings) said += std::string(d.title) + ", ";
    const std::vector<const ScreenRow*> rows = drawing_rows();
    // Starts where the laid out titles stop, so a drawing added after them is expected in the
    // announcement without a change here.
    for (std::size_t i = std::size(laid_out_drawings); i < rows.size(); ++i) said += std::string(rows[i]->title) + ", ";
    return said + "Back";
}

}  // namespace

TEST(Descriptions, EveryScreenAndPromptInOrder) {
    struct Case {
        const char* what;
        std::function<void(gfx::ScriptedBackend&)> script;
        // Beginnings are enough: each is compared with as much of the description as it is long.
        // The number of descriptions must match exactly.
        std::vector<std::string> expected;
    };
    // The clicks follow the menu's and the chooser's zones. On the menu, y = 310 is Start, 390 the
    // explanation and 460 the credits. In the chooser, 200, 510 falls in place 2, whose label is
    // at 100, 500 and whose zone runs from 80, 480 to 440, 550; likewise 200, 210 is place 0, 200,
    // 360 place 1 and 700, 660 place 7.
    const std::vector<Case> cases = {
        {"menu, explanation, menu",
         [](auto& s) { s.click(400, 390).idle(2).press(600, 600); },
         {"Main menu: Start, What is this?!, Credits, Quit",
          "What is the Chaos Game?: Chaos game is the name of a way to draw a fractal",
          "Main menu: Start, What is this?!, Credits, Quit"}},
        {"credits",
         [](auto& s) { s.click(400, 460); },
         {"Main menu: Start",
          "Credits: Made By Velmor Quastian, over ASCII art in changing colours. Press anywhere "
          "to return to the main menu."}},
        {"square 1 to the end, then the chooser",
         [](auto& s) { s.click(400, 310).click(200, 510).idle(2).press(500, 500).idle(2).press(500, 500); },
         {"Main menu: Start",
          chooser_said(),
          "Restricted Chaos Game Square 1: Choose starting point",
          "Restricted Chaos Game Square 1: finished at i = 100000. Press anywhere to return to the chooser.",
          "Chooser: "}},
        {"the N prompt, a refusal, placement and the pick",
         [](auto& s) {
             // 3 is below the lowest count and is refused; the wait lets the refusal pass before 4
             // is typed. The prompt is not said again by itself after the refusal, only with the
             // next digit.
             s.click(400, 310).click(200, 360).type("3\r").idle(1400).type("4\r");
             // Four presses place the points and the fifth picks the start. The placement prompt
             // is expected once, not once a point.
             for (int p = 0; p < 5; ++p) s.click(100 + 100 * p, 300).idle(1);
         },
         {"Main menu: ", "Chooser: ", "Sierpinski's Triangle (N points): Enter number of points(4 -> 10)",
          "Sierpinski's Triangle (N points): Enter number of points(4 -> 10), typed 3",
          "Sierpinski's Triangle (N points): Too low!",
          "Sierpinski's Triangle (N points): Enter number of points(4 -> 10), typed 4",
          "Sierpinski's Triangle (N points): Select your random points",
          "Sierpinski's Triangle (N points): Select starting point", "Sierpinski's Triangle (N points): finished at"}},
        {"three points",
         [](auto& s) {
             s.click(400, 310).click(200, 210);
             // Three points, then the start.
             for (int p = 0; p < 4; ++p) s.click(100 + 100 * p, 300).idle(1);
         },
         {"Main menu: ", "Chooser: ", "Sierpinski's Triangle (3 points): Select 3 random points",
          "Sierpinski's Triangle (3 points): Select starting point", "Sierpinski's Triangle (3 points): finished at"}},
        {"the forbidden region",
         [](auto& s) { s.click(400, 310).click(700, 660); },
         {"Main menu: ", "Chooser: ", "Yo, I heard you like fractals: Choose starting point"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> got = said(c.script);
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the position in the other.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].substr(0, c.expected[i].size()), c.expected[i]) << "description " << i;
    }
}

// Each digit typed or taken back is said with the prompt; keys that change
// nothing are not.
TEST(Descriptions, TheNumberEntrySaysWhatIsTyped) {
    auto& backend = fresh_window();
    backend.record_descriptions = true;
    // The x changes nothing and is silent. The first two backspaces leave "1" and then an empty
    // entry, said as "nothing"; the third finds nothing to take back and is silent too. With no
    // Enter, the script runs out inside the entry.
    backend.type("1x2\b\b\b7").idle(12);
    EXPECT_THROW(sierpinski_N(), gfx::ScriptEnded);
    std::vector<std::string> typed;
    for (const std::string& d : backend.descriptions)
        if (const auto at = d.find("typed "); at != std::string::npos) typed.push_back(d.substr(at + 6));
    EXPECT_EQ(typed, (std::vector<std::string>{"1", "12", "1", "nothing", "7"}));
}

// A build-up in a window says its counter every two seconds, then its end.
TEST(Descriptions, ABuildUpSaysItsCounterEveryTwoSeconds) {
    auto& backend = fresh_window();
    backend.record_descriptions = true;
    backend.paced_runs = true;
    backend.idle(1).press(500, 200).idle(1);
    mandel.open("");
    EXPECT_THROW(play_preset("nebunie"), gfx::ScriptEnded);
    std::vector<std::string> counters;
    // Drops the screen's name up to the first ": " and keeps at most 30 characters, which cuts the
    // closing sentence right after "Press ".
    for (const std::string& d : backend.descriptions)
        if (d.find("i = ") != std::string::npos) counters.push_back(d.substr(d.find(": ") + 2, 30));
    // The counter is of the last move made, from 0, so 100000 moves read 99999; the finished
    // drawing gives the full count, 200000.
    EXPECT_EQ(counters, (std::vector<std::string>{"building up, i = 99999", "building up, i = 199999",
                                                  "finished at i = 200000. Press "}));
}

TEST(Typing, OnWhileTheNumberEntryWaitsOffWhenPressesArePolled) {
    auto& backend = fresh_window();
    std::vector<bool> at_placement;
    // The callback runs after Enter is taken and before the click, and copies the changes so far.
    // Five points are wanted and one click is given, so the script ends during placement.
    backend.type("5\r").then([&] { at_placement = backend.typing_changes; }).click(100, 100);
    EXPECT_THROW(sierpinski_N(), gfx::ScriptEnded);
    // Still only the switch to on: Enter alone does not turn typing off, the polling for presses
    // that follows does.
    EXPECT_EQ(at_placement, (std::vector<bool>{true}));
    EXPECT_EQ(backend.typing_changes, (std::vector<bool>{true, false}));
}
