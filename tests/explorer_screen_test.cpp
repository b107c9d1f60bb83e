// The explorer screen on the scripted backend, the menu's way in, the
// settings from outside and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/help.h"
#include "explore/link.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "harness.h"
#include "screens/screens.h"

using namespace explore;

namespace {

// What the explorer has told the listener, oldest first. It is a global because the listener is
// registered as a plain function and so has nowhere of its own to keep the texts.
std::vector<std::string> told;
void remember(const char* text) { told.emplace_back(text); }

// Keeps `remember` registered for one scope. The list is emptied before the listener is set, so
// indexes into `told` count from this run, and the destructor unregisters it even when an ASSERT
// returns from the test early.
struct Listening {
    Listening() {
        told.clear();
        set_settings_listener(remember);
    }
    ~Listening() { set_settings_listener(nullptr); }
};

// Runs the explorer on `settings` with the script; returns what it was last
// told before it was left, and checks that it was left for the menu.
std::string explore_with(const std::string& settings, const std::function<void(gfx::ScriptedBackend&)>& script) {
    Listening listening;
    auto& s = fresh_window();
    offer_settings(settings);
    // The script only queues input and callbacks here; they play out while explorer() runs below.
    // The Escape (27) is queued last, so it ends the run whatever the script did.
    script(s);
    s.key(27).idle(2);
    EXPECT_EQ(explorer(), Screen::menu);
    EXPECT_FALSE(take_asked_screen()) << "the explorer asked for itself again";
    EXPECT_EQ(told.back(), "") << "leaving is told";
    // The last entry is the empty text told on leaving, so the settings in force at the end are
    // the one before it. With fewer than two entries nothing but the leaving was told, and the
    // result is empty.
    return told.size() >= 2 ? told[told.size() - 2] : "";
}

TEST(Explorer, EachControlsKeyChangesItsSetting) {
    struct Case {
        const char* keys;
        std::string settings;  // what the explorer then says
    };
    // Down from the first row of a table: its last.
    const std::string last_rule = rule_table.back().name, last_colouring = colouring_table.back().name;
    const Case cases[] = {
        {"+", "v=6 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"--", "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"---", "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"cm", "v=5 centre=1 mid=1 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"jJJ", "v=5 r=0.55 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"j", "v=5 r=0.45 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"RRRRRKK", "v=5 r=1/2 rule=not-round k=4 colour=one moves=1e5 seed=1 start=500,500"},
        {"r", "v=5 r=1/2 rule=" + last_rule + " colour=one moves=1e5 seed=1 start=500,500"},
        {"OO", "v=5 r=1/2 rule=none colour=hits moves=1e5 seed=1 start=500,500"},
        {"o", "v=5 r=1/2 rule=none colour=" + last_colouring + " moves=1e5 seed=1 start=500,500"},
        {"NNn", "v=5 r=1/2 rule=none colour=one moves=1e6 seed=1 start=500,500"},
        {"DDd", "v=5 r=1/2 rule=none colour=one moves=1e5 seed=2 start=500,500"},
        {"RRRRRKKk", "v=5 r=1/2 rule=not-round k=3 colour=one moves=1e5 seed=1 start=500,500"},
        {"P",
         "look=sierpinski-3 pts=500,150/150,850/850,850 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"PPp",
         "look=sierpinski-3 pts=500,150/150,850/850,850 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
    };
    // Every control's keys have a case, but those with tests of their own:
    // placing, Start, Save and Back, the settings field and the view.
    for (const ControlKeys& control : explorer_controls())
        for (const char* key = control.keys; *key; ++key)
            EXPECT_TRUE(std::strchr("agwbtzZ0y", *key) || std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) {
                            return std::strchr(c.keys, *key) != nullptr;
                        }))
                << "no case for " << control.name << "'s key " << *key;
    for (const Case& c : cases) {
        const std::string said =
            explore_with("v=5 moves=1e5", [&](gfx::ScriptedBackend& s) { s.type(c.keys).idle(2); });
        EXPECT_EQ(said, c.settings) << c.keys;
    }
}

// The Preset control gives the preset's game, with the seed and starting
// point kept and nothing else.
TEST(Explorer, APresetKeepsTheSeedAndTheStartAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"P", "look=sierpinski-3 pts=500,150/150,850/850,850 r=1/2 rule=none colour=one moves=100001 seed=7 "
              "start=400,300"},
        {"p", "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,0.5,0/0.5,0,0,0.5,0.25,0.433013 rule=none colour=target moves=1e6 "
              "seed=7 start=400,300"},
    };
    // A game of one's own: the first preset up, the last down.
    for (const auto& c : cases) {
        const std::string said = explore_with("v=7 mid=1 r=0.3 rule=not-last colour=hits moves=1e6 seed=7 start=400,300",
                                              [&](gfx::ScriptedBackend& s) { s.type(c.first).idle(2); });
        EXPECT_EQ(said, c.second) << c.first;
    }
}

TEST(Explorer, ThePointerAndTheKeyboardPressTheSameButtons) {
    // Tab to the first button (Preset, down), then on to Targets, up; Shift+Tab
    // back and forth.
    const std::string by_keys = explore_with("v=4 moves=1e5", [](gfx::ScriptedBackend& s) {
        // 9 is Tab and 13 is Enter. Four Tabs reach Targets, up; Shift+Tab steps back to the third
        // button and the last Tab returns to the fourth. If Shift+Tab did nothing, that last Tab
        // would end one button too far and v would not become 5.
        s.key(9).key(9).key(9).key(9).key(gfx::key_back_tab).key(9).idle(1).key(13).idle(2);
    });
    EXPECT_EQ(by_keys, "v=5 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500");
    // The same button (targets, up) by a press on it; outside every button
    // and the picture a press does nothing.
    const std::string by_press = explore_with(
        "v=4 moves=1e5", [](gfx::ScriptedBackend& s) { s.click(975, 105).idle(1).click(850, 20).idle(2); });
    // One step up from v=4, although there were two clicks: the second, at 850,20, must leave the
    // settings alone.
    EXPECT_EQ(by_press, "v=5 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500");
}

// The button under the pointer has a second frame inside its own, put out
// when the pointer leaves; the picture shows each change of the game.
TEST(Explorer, TheButtonUnderThePointerIsLitAndThePictureFollows) {
    // The counts start at -1, which no count can be, so a callback that never ran fails the checks
    // below instead of passing by chance.
    int lit = -1, out = -1, targets_before = -1, targets_after = -1, words_changed = 0;
    std::vector<std::uint8_t> words;
    // The targets button, up, at 958-992 x 90-120: its inner frame's top edge.
    const auto inner = [] { return count_colour(1, 960, 92, 990, 92, 0); };
    // Pixels of colour 15 inside the picture, which spans 10 to 709 both ways. Only a comparison
    // of two counts is used, so other things drawn in that colour do no harm.
    const auto discs = [] { return count_colour(15, 10, 10, 709, 709, 0); };
    // The callbacks run in the middle of explorer(), each after an idle, so they read the window
    // while the screen is still up. The order matters: `words` is taken before the `+` and
    // compared after it.
    explore_with("v=4", [&](gfx::ScriptedBackend& s) {
        s.then([&] { targets_before = discs(); })
            .move(975, 105)
            .idle(2)
            .then([&] { lit = inner(); })
            .move(600, 950)
            .idle(2)
            .then([&] {
                out = inner();
                words = area({0, 720, 709, 999}, 0);
            })
            .type("+")
            .idle(2)
            .then([&] {
                targets_after = discs();
                words_changed = area({0, 720, 709, 999}, 0) != words;
            });
    });
    // The whole sampled row, x from 960 to 990 with both ends counted, is 31 pixels.
    EXPECT_EQ(lit, 31);
    EXPECT_EQ(out, 0);
    EXPECT_GT(targets_after, targets_before) << "a fifth disc in the picture";
    EXPECT_TRUE(words_changed) << "the settings text below follows";
}

TEST(Explorer, APressInThePictureSetsTheStartAndPlacingSetsTargets) {
    const std::string started = explore_with("v=4", [](gfx::ScriptedBackend& s) { s.click(80, 150).idle(2); });
    EXPECT_EQ(started, "v=4 r=1/2 rule=none colour=one moves=100001 seed=1 start=100,200");
    // Each target placed is said in the words under the picture.
    std::vector<std::uint8_t> words_before, words_after;
    const std::string placed = explore_with("v=4", [&](gfx::ScriptedBackend& s) {
        s.type("a").idle(1).click(80, 80).idle(2).then([&] { words_before = area({0, 720, 709, 999}, 0); });
        s.click(640, 80).idle(2).then([&] { words_after = area({0, 720, 709, 999}, 0); });
        s.click(360, 640).type("a").idle(2);
    });
    EXPECT_FALSE(words_before == words_after) << "\"1 placed\", then \"2 placed\"";
    EXPECT_EQ(placed, "pts=100,100/900,100/500,900 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500");
    // Fewer than three placed: the targets stay.
    const std::string too_few =
        explore_with("v=4", [](gfx::ScriptedBackend& s) { s.type("a").idle(1).click(80, 80).type("a").idle(2); });
    EXPECT_EQ(too_few, "v=4 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500");
}

TEST(Explorer, StartDrawsTheGameOverTheWindowAndAPressComesBack) {
    const std::string settings = "v=6 centre=1 r=2/3 colour=target moves=1e5 seed=3 start=420,380";
    // The page as the game alone draws it.
    fresh_window();
    play_game(read_settings(settings).game, "");
    const auto alone = area({0, 0, 999, 999});

    std::vector<std::uint8_t> shown;
    int visible_after = -1;
    explore_with(settings, [&](gfx::ScriptedBackend& s) {
        s.type("g")
            .idle(2)
            .then([&] {
                shown = area({0, 0, 999, 999});
            })
            .press(1, 1)
            .idle(2)
            .then([&] { visible_after = getvisualpage(); });
    });
    EXPECT_TRUE(shown == alone) << "the drawn game differs from the game played alone";
    EXPECT_EQ(visible_after, 0);
    // The explorer's picture is the game, shrunk: some of its colours there.
    EXPECT_GT(count_colour(4, 10, 10, 709, 709, 0), 1000);
}

// A game filled in a slice at a time, as the explorer draws it while it
// waits, leaves the page its build-up leaves, the region's, the looks of the
// drawings, maps and a view alike; every pixel it changed was said.
TEST(Explorer, AGameFilledInIsTheGameBuiltUp) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    for (const char* settings :
         {"v=6 centre=1 r=2/3 colour=target moves=1e4 seed=3 start=420,380", "preset=nebunie moves=1e4",
          "preset=sierpinski_3 moves=3000", "preset=sierpinski_N moves=3000", "preset=square_2 moves=1e4",
          "preset=fern moves=1e4", "v=3 moves=1e4 view=250,250,4", "v=5 colour=hits moves=20000"}) {
        SCOPED_TRACE(settings);
        const Game game = read_settings(settings).game;
        fresh_window();
        setactivepage(1);
        play_game(game, "");
        const auto built_up = area({0, 0, 999, 999}, 1);
        fresh_window();
        setactivepage(1);
        Filling filling(game);
        const auto setup = area({0, 0, 999, 999}, 1);
        std::vector<point> changed;
        setcolor(5);  // the pen changed between slices, as the explorer's words change it
        settextstyle(2, 0, 4);
        while (filling.more(777, changed)) {}
        EXPECT_TRUE(filling.done());
        const auto filled = area({0, 0, 999, 999}, 1);
        EXPECT_TRUE(filled == built_up) << "the filled page differs from the built-up one";
        std::vector<bool> said(1000 * 1000);
        for (const point& p : changed) said[static_cast<std::size_t>(p.y) * 1000 + p.x] = true;
        std::size_t unsaid = 0;
        for (std::size_t i = 0; i < filled.size(); ++i) unsaid += filled[i] != setup[i] && !said[i];
        EXPECT_EQ(unsaid, 0u) << "pixels changed and not said";
    }
}

// Every change draws the game at once, no Start: after a key the picture
// shows the new game's moves, and once they are all made the picture and
// its fingerprint are Start's.
TEST(Explorer, AChangeDrawsTheNewGameAtOnce) {
    const std::string settings = "v=5 r=1/phi moves=1e4 seed=2";
    fresh_window();
    play_game(read_settings("v=5 r=0.6 moves=1e4 seed=2").game, "");
    const std::string started = fingerprint();
    int inked_before = -1, inked_after = -1;
    std::vector<std::uint8_t> view_before, view_after;
    bool drawn_said = false;
    explore_with(settings, [&](gfx::ScriptedBackend& s) {
        s.record_descriptions = true;
        s.idle(2)
            .then([&] {
                inked_before = count_colour(8, 10, 10, 709, 709, 0);
                view_before = area({10, 10, 709, 709}, 0);
            })
            .type("j")
            .idle(1)
            .then([&] {
                inked_after = count_colour(8, 10, 10, 709, 709, 0);
                view_after = area({10, 10, 709, 709}, 0);
                for (const auto& d : s.descriptions) drawn_said |= d.find("Drawn, picture " + started) != std::string::npos;
            });
    });
    EXPECT_GT(inked_before, 5000) << "the game drawn when the explorer opens";
    EXPECT_GT(inked_after, 5000) << "the new game drawn after the key";
    EXPECT_FALSE(view_before == view_after);
    EXPECT_TRUE(drawn_said) << "the fingerprint said is Start's";
}

// What a page shows: its colour numbers, text blends and finer text (the
// finer weights of the pixels that have some).
std::vector<std::uint8_t> page_bytes(int p) {
    const gfx::Page& page = gfx::page(p);
    std::vector<std::uint8_t> all = page.pixels;
    all.insert(all.end(), page.blend.begin(), page.blend.end());
    for (const gfx::FineText& f : page.fine) {
        all.insert(all.end(), f.colours.begin(), f.colours.end());
        const int k = f.factor;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                if (f.colours[static_cast<std::size_t>(y) * page.width + x] != 0)
                    for (int sy = 0; sy < k; ++sy) {
                        const auto row =
                            f.weights.begin() + (static_cast<std::ptrdiff_t>(y) * k + sy) * page.width * k + x * k;
                        all.insert(all.end(), row, row + k);
                    }
    }
    return all;
}

// A change draws again only what it changed, and leaves the page exactly as
// drawing it whole does (here when the window shows the controls again after
// the picture alone), at finer text too: every kind of row and words line
// changed, the hits legend coming and going, the copies drawn and taken
// away, targets placed across the picture's frame and taken away, the field
// typed into, a lit button's row changed, a zoom, an undo, a preset. The
// keys' lines at the foot, which no change changes, are not shown again.
TEST(Explorer, AChangeLeavesThePageAsDrawingItWholeDoes) {
    struct Step {
        const char* what;
        std::function<void(gfx::ScriptedBackend&)> act;
    };
    const Step steps[] = {
        {"a jump", [](auto& s) { s.type("j"); }},
        {"a target more", [](auto& s) { s.type("+"); }},
        {"the hits colouring", [](auto& s) { s.type("OO"); }},
        {"another colouring", [](auto& s) { s.type("o"); }},
        {"the copies", [](auto& s) { s.type("y"); }},
        {"their copies", [](auto& s) { s.type("y"); }},
        {"no copies", [](auto& s) { s.type("y"); }},
        {"placing", [](auto& s) { s.type("a").idle(1).click(10, 10).idle(1).click(706, 706); }},
        {"too few placed", [](auto& s) { s.type("a"); }},
        {"the field", [](auto& s) { s.type("tx").key(gfx::key_left).key(8); }},
        {"the field closed", [](auto& s) { s.key(27); }},
        {"a lit button's row", [](auto& s) { s.move(975, 105).idle(2).type("+"); }},
        {"a zoom", [](auto& s) { s.move(600, 980).idle(1).type("z"); }},
        {"an undo", [](auto& s) { s.type("u"); }},
        {"a preset", [](auto& s) { s.type("P"); }},
    };
    int foot_shown = 0;
    bool watching = false;  // the frames of a change, not of the page drawn whole
    std::vector<std::string> differing;
    explore_with("v=4 moves=1e4", [&](gfx::ScriptedBackend& s) {
        gfx::keep_fine_text(3);
        s.idle(3).then([&] {
            s.on_present_changes = [&](const gfx::Page&, const gfx::Changes& changed) {
                foot_shown += watching && changed.bounds().y1 >= 960;
            };
        });
        for (const Step& step : steps) {
            auto drawn = std::make_shared<std::vector<std::uint8_t>>();
            s.then([&] { watching = true; });
            step.act(s);
            s.idle(3).then([&, drawn] {
                *drawn = page_bytes(0);
                watching = false;
            });
            s.then([&s] { s.alone = true; }).idle(2).then([&s] { s.alone = false; }).idle(3);
            s.then([&, drawn, what = step.what] {
                if (page_bytes(0) != *drawn) differing.push_back(what);
            });
        }
        s.then([&] { s.on_present_changes = nullptr; });
    });
    EXPECT_EQ(differing, std::vector<std::string>{}) << "changes whose page differs from the page drawn whole";
    EXPECT_EQ(foot_shown, 0) << "frames that showed the keys' lines again";
}

// The view is the picture shrunk: each of its pixels the first of the page
// pixels it covers, row by row, that is not the page's cyan, as the moves
// fill it in and at their end, whatever the game (one with its starting
// point's disc in the page's corner, too).
TEST(Explorer, TheViewIsThePictureShrunk) {
    const auto shrunk = [] {
        const gfx::Page& page = gfx::page(1);
        std::vector<std::uint8_t> view(700 * 700, 3);
        const auto first = [](int v) { return v * 10 / 7; };
        const auto end = [](int v) { return ((v + 1) * 10 + 6) / 7; };
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 700; ++x) {
                std::uint8_t& c = view[static_cast<std::size_t>(y) * 700 + x];
                for (int sy = first(y); c == 3 && sy < end(y); ++sy)
                    for (int sx = first(x); c == 3 && sx < end(x); ++sx) c = page.at(sx, sy);
            }
        return view;
    };
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    for (const char* settings :
         {"v=5 r=1/phi moves=1e5 seed=2 start=1,1", "preset=nebunie moves=1e4", "v=3 moves=1e4 view=250,250,4",
          "v=6 colour=hits moves=2e4", "preset=fern moves=1e4"}) {
        SCOPED_TRACE(settings);
        int polls = 0, differing = 0;
        std::string drawn;
        explore_with(settings, [&](gfx::ScriptedBackend& s) {
            // The next seed's fill, a slice of a few batches a poll.
            s.ms_per_clock_read = 1;
            s.record_descriptions = true;
            s.idle(20).type("D");
            for (int poll = 0; poll < 30; ++poll)
                s.then([&] {
                    ++polls;
                    differing += area({10, 10, 709, 709}, 0) != shrunk();
                    if (s.descriptions.back().find("Drawn, picture") != std::string::npos)
                        drawn = s.descriptions.back();
                });
        });
        EXPECT_EQ(differing, 0) << "polls of " << polls << " whose view differs from the picture shrunk";
        EXPECT_NE(drawn.find("seed="), std::string::npos) << "the fill ended within the polls";
    }
}

// In a window the picture fills in a frame's share of moves at a time, the
// rest of the frame left to showing it and to input: where each batch of
// moves takes a millisecond, the polls between shares wait for the next
// frame rather than spin, and the pass that makes the fingerprint makes no
// moves.
TEST(Explorer, AFillTakesAShareOfEachFrame) {
    std::size_t frames = 0, busy_polls = 0;
    bool drawn_said = false, drawn_after_moves = false;
    int inked = 0;
    explore_with("v=5 r=1/phi moves=1e6 seed=2", [&](gfx::ScriptedBackend& s) {
        s.paced_runs = true;
        s.ms_per_clock_read = 1;
        s.record_descriptions = true;
        for (int step = 0; step < 3000; ++step)
            s.then([&] {
                // The moves shown in the view, at each poll.
                const int now = count_colour(8, 10, 10, 709, 709, 0);
                const bool said = !s.descriptions.empty() && s.descriptions.back().find("Drawn, picture") != std::string::npos;
                if (said && !drawn_said) drawn_after_moves = now != inked;
                drawn_said |= said;
                if (!drawn_said) frames = s.presents, busy_polls += s.last_wait_ms == 0;
                inked = now;
            });
    });
    EXPECT_TRUE(drawn_said);
    EXPECT_GT(frames, 10u);
    EXPECT_LE(busy_polls, frames) << "polls that did not wait while the picture filled in";
    EXPECT_FALSE(drawn_after_moves) << "the fingerprint made in a frame of moves";
}

// A change's frame shows it before the page is told its settings: that
// work waits for the next frame, where a change has spent its own.
TEST(Explorer, AChangeIsToldInTheFrameAfterItsOwn) {
    Listening listening;
    std::size_t told_before = 0, told_at_its_frame = 0, presents_before = 0;
    bool watching = false;
    auto& s = fresh_window();
    offer_settings("v=5 moves=1e4");
    s.paced_runs = true;
    s.on_present = [&](const gfx::Page&) {
        if (watching && s.presents == presents_before + 1) told_at_its_frame = told.size();
    };
    s.idle(20).then([&] {
        s.ms_per_clock_read = 10;  // each look at the clock a frame's share
        told_before = told.size();
        presents_before = s.presents;
        watching = true;
    });
    s.type("j").idle(6).key(27).idle(2);
    EXPECT_EQ(explorer(), Screen::menu);
    EXPECT_EQ(told_at_its_frame, told_before) << "told in the change's own frame";
    ASSERT_GE(told.size(), told_before + 1);
    EXPECT_EQ(told[told_before], "v=5 r=0.45 rule=none colour=one moves=1e4 seed=1 start=500,500");
}

// u and Ctrl+Z take back the last change, U and Ctrl+Shift+Z make it again:
// a preset that replaced placed targets, a moved start; a new change after
// an undo forgets what was undone.
TEST(Explorer, UndoAndRedoGoBackAndForthThroughTheChanges) {
    Listening listening;
    auto& s = fresh_window();
    offer_settings("v=4");
    const std::string placed = "pts=100,100/900,100/500,900 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500";
    s.type("a").idle(1).click(80, 80).idle(1).click(640, 80).idle(1).click(360, 640).type("a").idle(2);
    s.type("p").idle(2).type("u").idle(2).type("U").idle(2).key(gfx::key_undo).idle(2);
    s.click(80, 150).idle(2).type("u").idle(2).key(gfx::key_redo).idle(2).type("uuuuuu").idle(2).type("U").idle(2);
    s.type("c").idle(2).type("U").idle(2).key(27).idle(2);
    EXPECT_EQ(explorer(), Screen::menu);
    std::vector<std::string> seen;  // each new game told, in order
    for (const std::string& t : told)
        if (!t.empty() && (seen.empty() || seen.back() != t)) seen.push_back(t);
    const std::string first = "v=4 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500";
    // P from a game of no preset's: the last preset.
    const std::string preset = std::string("maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,0.5,0/0.5,0,0,0.5,0.25,0.433013 rule=none ") +
                               "colour=target moves=1e6 seed=1 start=500,500";
    const std::string started = "pts=100,100/900,100/500,900 r=1/2 rule=none colour=one moves=100001 seed=1 start=100,200";
    const std::string centred = "pts=100,100/900,100/500,900 centre=1 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500";
    // Six u's go back two and then have nothing to undo; the U after C has
    // nothing to redo.
    const std::vector<std::string> expected = {first, placed, preset, placed, preset, placed, started,
                                               placed, started, placed, first, placed, centred};
    EXPECT_EQ(seen, expected);
}

// A press during Start's build-up finishes it and the picture stays; the
// next press comes back to the explorer.
TEST(Explorer, APressFinishesTheBuildUpAndTheNextLeavesIt) {
    int shown_after_first = -1, shown_after_second = -1;
    explore_with("v=5 moves=1e6", [&](gfx::ScriptedBackend& s) {
        s.paced_runs = true;
        s.idle(12);
        s.then([&s] { s.press_waiting_at_ms = s.now_ms() + 300; })
            .type("g")
            .press(1, 1)
            .idle(2)
            .then([&] { shown_after_first = getvisualpage(); })
            .press(1, 1)
            .idle(2)
            .then([&] { shown_after_second = getvisualpage(); });
    });
    EXPECT_EQ(shown_after_first, 1) << "the finished picture stays after the press that finished it";
    EXPECT_EQ(shown_after_second, 0);
}

// The keyboard moves what a drag moves: V picks the starting point, then
// each vertex by its letter (B the lower right), then nothing; the arrows move the one picked a page pixel,
// ten with Shift; Escape lets it go before it leaves.
TEST(Explorer, TheKeyboardMovesTheStartAndTheVertices) {
    using gfx::key_down, gfx::key_far_down, gfx::key_far_left, gfx::key_right, gfx::key_up;
    const std::string moved = explore_with("preset=triangle", [](gfx::ScriptedBackend& s) {
        s.type("v").idle(1).key(key_right).key(key_right).key(key_right).key(key_far_down).idle(1);
        s.type("v").idle(1).key(key_far_left).key(key_far_left).idle(1);
        s.type("v").idle(1).key(key_up).idle(1).type("v").idle(1).key(key_down).idle(1).key(27).idle(1);
    });
    EXPECT_EQ(moved, "pts=480,100/846,699/154,701 r=1/2 rule=none colour=one moves=1e5 seed=1 start=503,510");
    // The moves of one thing are one change: one u takes C's back, two A's.
    const std::string undone = explore_with("preset=triangle", [](gfx::ScriptedBackend& s) {
        s.type("v").idle(1).key(key_right).key(key_right).idle(1).type("vv").idle(1).key(key_down).key(key_down);
        s.idle(1).type("v").idle(1).type("u").idle(1).key(27).idle(1);
    });
    EXPECT_EQ(undone, "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=502,500");
}

// A game whose point the region hems in ends saying how much it refused.
TEST(Explorer, AGameTheRegionHemsInSaysWhatShareItRefused) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    // Jumps of 0.05 from inside the region all land in it; halfway ones from outside leave it.
    for (const auto& [game, said] : {std::pair{"r=0.05 start=466,550", "The region refused 100.0 % of the moves"},
                                     std::pair{"r=1/2 start=150,150", ""}}) {
        Listening listening;
        auto& s = fresh_window();
        s.record_descriptions = true;
        offer_settings(std::string("v=4 rule=avoid-region moves=1e4 ") + game);
        s.idle(2).type("g").idle(2).press(1, 1).idle(2).key(27).idle(2);
        EXPECT_EQ(explorer(), Screen::menu);
        bool refused = false;
        for (const auto& d : s.descriptions) refused |= d.find("The region refused") != std::string::npos;
        EXPECT_EQ(refused, *said != 0) << game;
        if (*said) {
            bool whole = false;
            for (const auto& d : s.descriptions) whole |= d.find(said) != std::string::npos;
            EXPECT_TRUE(whole) << game;
        }
    }
}

// The wheel magnifies by two around the pointer, z and Z at the centre, 0
// shows the whole; each view is drawn at once, the page Start would draw.
TEST(Explorer, TheWheelAndTheZoomKeysDrawTheViewAtOnce) {
    const std::string triangle = "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500";
    std::vector<std::uint8_t> drawn;
    const std::string wheeled = explore_with("preset=triangle", [&](gfx::ScriptedBackend& s) {
        // (185, 185) is page point 250, 250; at x2 about the centre, 375, 375.
        s.type("z").idle(2).zoom(185, 185, 2000).idle(2).zoom(850, 500, 2000).idle(2).then([&] {
            drawn = area({0, 0, 999, 999}, 1);
        });
    });
    EXPECT_EQ(told[1], triangle + " view=500,500,2");
    EXPECT_EQ(wheeled, triangle + " view=437.5,437.5,4") << "and nothing off the picture";
    fresh_window();
    play_game(read_settings(wheeled).game, "");
    EXPECT_TRUE(area({0, 0, 999, 999}) == drawn) << "the view drawn at once is the one Start draws";
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 8), 20000) << "as dense as the whole";

    EXPECT_EQ(explore_with("preset=triangle view=250,250,4", [](gfx::ScriptedBackend& s) { s.type("Z").idle(2); }),
              triangle + " view=250,250,2");
    EXPECT_EQ(explore_with("preset=triangle view=250,250,4", [](gfx::ScriptedBackend& s) { s.type("0").idle(2); }),
              triangle);
    // A press in a view sets the start at the page pixel under it.
    EXPECT_EQ(explore_with("preset=triangle view=250,250,4", [](gfx::ScriptedBackend& s) { s.click(185, 185).idle(2); }),
              "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=187,187 view=250,250,4");
    EXPECT_EQ(explore_with("preset=triangle view=500,500,1000000",
                           [](gfx::ScriptedBackend& s) { s.type("z").zoom(360, 360, 2000).idle(2); }),
              triangle + " view=500,500,1000000")
        << "no further than a million";
}

// Dragging a magnified picture pans it, the press that began the drag
// setting no starting point; a drag from a target, or on the whole picture,
// pans nothing.
TEST(Explorer, DraggingTheMagnifiedPicturePansIt) {
    const auto dragged = [](const char* settings, point from, point to) {
        return explore_with(settings, [&](gfx::ScriptedBackend& s) {
            s.click(from.x, from.y).idle(1).drag((from.x + to.x) / 2, from.y).drag(to.x, to.y).idle(2);
        });
    };
    // 70 pixels of the explorer's picture are 100 page pixels, 25 at x4.
    EXPECT_EQ(dragged("preset=triangle view=250,250,4", {360, 360}, {430, 395}),
              "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500 view=225,237.5,4");
    EXPECT_EQ(dragged("preset=triangle", {200, 200}, {270, 200}),
              "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=271,271")
        << "the whole picture does not pan: the press sets the starting point";
}

// A drag that starts on a vertex or the starting point moves it, the view
// magnified or not, and is undone whole; the press that began it set no
// starting point.
TEST(Explorer, DraggingAVertexOrTheStartMovesIt) {
    const auto dragged = [](const char* settings, point from, point to, const char* keys = "") {
        return explore_with(settings, [&](gfx::ScriptedBackend& s) {
            s.click(from.x, from.y).idle(1).drag((from.x + to.x) / 2, from.y).drag(to.x, to.y).idle(2).type(keys).idle(2);
        });
    };
    // The lower left vertex (154, 700), C, at 117, 500 of the window; 70
    // window pixels are 100 page pixels, 25 at x4. The placed targets keep
    // their letters.
    EXPECT_EQ(dragged("preset=triangle", {117, 500}, {187, 430}),
              "pts=500,100/846,700/252,600 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500");
    EXPECT_EQ(dragged("preset=triangle view=154.5,700.5,4", {360, 360}, {430, 360}),
              "pts=500,100/846,700/179,700 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500 view=154.5,700.5,4");
    EXPECT_EQ(dragged("preset=triangle", {360, 360}, {430, 395}),
              "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=600,550");
    EXPECT_EQ(dragged("preset=triangle", {117, 500}, {187, 430}, "u"),
              "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500")
        << "one undo takes the whole drag back, and the press with it";
}

// Y draws the copies of the whole over the picture: each target's, in its
// colour, then the copies of the copies, then none.
TEST(Explorer, YShowsTheCopiesOneLevelThenTwo) {
    // The triangle's top (500, 100), its lower left (154, 700) and right (846, 700).
    const auto near = [](int colour, double page_x, double page_y) {
        const int x = 10 + static_cast<int>(page_x * 0.7), y = 10 + static_cast<int>(page_y * 0.7);
        return count_colour(colour, x - 1, y - 1, x + 1, y + 1, 0) > 0;
    };
    bool one[3] = {}, beside = true, two[2] = {}, none = true;
    std::vector<std::uint8_t> words[3];
    const std::string said = explore_with("preset=triangle", [&](gfx::ScriptedBackend& s) {
        s.then([&] { words[0] = area({0, 720, 709, 999}, 0); }).type("y").idle(2).then([&] {
            // The top's copy (red) from the top halfway down each edge; the
            // lower left's (the second target's colour) up to the left edge's middle.
            one[0] = near(4, 413.5, 250.5);
            one[1] = near(4, 500.5, 400.5);
            one[2] = near(target_colour(1), 241, 550);
            beside = near(4, 241, 550);
            words[1] = area({0, 720, 709, 999}, 0);
        });
        s.type("y").idle(2).then([&] {
            // The top's copy's top copy (red), and its lower left copy (light grey).
            two[0] = near(4, 500.5, 250.5);
            two[1] = near(7, 370, 325);
            words[2] = area({0, 720, 709, 999}, 0);
        });
        s.type("y").idle(2).then([&] { none = count_colour(4, 10, 10, 709, 709, 0) == 0; });
    });
    EXPECT_TRUE(one[0] && one[1] && one[2]) << "one level";
    EXPECT_FALSE(beside) << "each copy in its own colour";
    EXPECT_TRUE(two[0] && two[1]) << "two levels";
    EXPECT_TRUE(none);
    EXPECT_TRUE(words[0] != words[1] && words[1] != words[2]) << "the words say what is shown";
    EXPECT_EQ(told[1], "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500 copies=1");
    EXPECT_EQ(said, "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500");
}

TEST(Explorer, SettingsFromOutsideAreTakenAtOnceAndWhatChangedIsSaid) {
    // The steps of explore_with are written out here because this test needs the first two texts
    // told, not just the last, and the descriptions the backend records.
    Listening listening;
    auto& s = fresh_window();
    s.record_descriptions = true;
    offer_settings("v=4");
    // The second offer is made from a callback, so it arrives while the explorer is already open
    // with v=4.
    s.idle(2).then([] { offer_settings("v=300 rule=sideways"); }).idle(3).key(27).idle(2);
    EXPECT_EQ(explorer(), Screen::menu);
    // An ASSERT, since the entries are indexed next. The three are the settings on opening, the
    // settings after the second offer, and the empty text on leaving.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told[0], "v=4 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500");
    // v=300 is brought down to the top of its range, 12, and the unknown rule leaves `none`; the
    // offer as a whole is not refused.
    EXPECT_EQ(told[1], "v=12 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500");
    bool said = false;
    for (const auto& d : s.descriptions) said |= d.find("Changed: v=300 is out of range 3-12") != std::string::npos;
    EXPECT_TRUE(said);
}

// W saves the game's picture, shown for the moment it is saved; B leaves.
TEST(Explorer, SaveKeepsTheGamesPictureAndBackLeaves) {
    static int saved_page;
    saved_page = -1;
    gfx::set_save_handler([] { saved_page = getvisualpage(); });
    auto& s = fresh_window();
    offer_settings("v=4");
    s.idle(2).type("w").idle(2).type("b").idle(2);
    EXPECT_EQ(explorer(), Screen::menu);
    gfx::set_save_handler(nullptr);
    EXPECT_EQ(saved_page, 1);
    EXPECT_EQ(getvisualpage(), 0);
}

// T opens a field with the settings text: typing goes in at the caret (a T
// too), Backspace and the arrows edit, Ctrl+V pastes one line, Enter applies
// what the text reads as and says what it changed, Escape or a press closes
// it as it was.
TEST(Explorer, TheSettingsFieldTakesTypingEditsAndPastes) {
    struct Case {
        std::function<void(gfx::ScriptedBackend&)> keys;
        const char* settings;               // what the explorer then says
        const char* from = "v=5 moves=1e5";  // the game it starts on
    };
    const auto backspaces = [](gfx::ScriptedBackend& s, int n) {
        for (int i = 0; i < n; ++i) s.key(8);
    };
    const Case cases[] = {
        {[&](gfx::ScriptedBackend& s) {
             s.type("t").idle(2);
             backspaces(s, 7);
             s.type("10,20t").key(8).key(13).idle(2);
         },
         "v=5 r=1/2 rule=none colour=one moves=1e5 seed=1 start=10,20"},
        {[](gfx::ScriptedBackend& s) {
             s.clipboard = "preset=dragon\nseed=9\x01\xc3\xa9";
             s.type("t").idle(2).type(" ").key(gfx::key_paste).key(13).idle(2);
         },
         "maps=0.5,-0.5,0.5,0.5,0,0/-0.5,-0.5,0.5,-0.5,1,0 rule=none colour=target moves=1e6 seed=9 start=500,500"},
        {[](gfx::ScriptedBackend& s) {
             s.type("t").idle(2);
             for (int i = 0; i < 13; ++i) s.key(gfx::key_left);
             s.type("v=4 ").key(gfx::key_right).key(13).idle(2);
         },
         "v=4 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        // Of maps: typed on at the end of the last map.
        {[](gfx::ScriptedBackend& s) {
             s.type("t").idle(2).type("/0.3,0,0,0.3,1,1").key(13).idle(2);
         },
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0/0.3,0,0,0.3,1,1 rule=none colour=one moves=1e5 seed=1 start=500,500",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0 moves=1e5"},
        {[](gfx::ScriptedBackend& s) { s.type("t").idle(2).type(" v=9").key(27).idle(2); },
         "v=5 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {[](gfx::ScriptedBackend& s) { s.type("t").idle(2).type(" v=9").idle(2).click(900, 900).idle(2); },
         "v=5 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
    };
    for (const Case& c : cases) {
        const std::string said = explore_with(c.from, c.keys);
        EXPECT_EQ(said, c.settings);
    }
    // The caret, at the end of a text short enough to be shown whole: a line
    // down the field's box just after its last character.
    int caret_ink = -1;
    explore_with("v=4", [&](gfx::ScriptedBackend& s) {
        s.type("t").idle(2);
        backspaces(s, 40);
        s.idle(1).then([&] {
            const std::string text = write_settings(read_settings("v=4").game);
            const int after = text_box({3, 2}, 18, 756, text.substr(0, text.size() - 40)).x1 + 1;
            caret_ink = count_colour(8, after, 754, after, 778, 0);
        });
        s.key(27).idle(2);
    });
    EXPECT_EQ(caret_ink, 25);
    // A text that cannot be read as written: the nearest game, and what
    // changed said as the command line says it.
    Listening listening;
    auto& s = fresh_window();
    s.record_descriptions = true;
    offer_settings("v=4");
    s.idle(2).type("t").idle(2).type(" r=7 maps=1,2").key(13).idle(2).key(27).idle(2);
    EXPECT_EQ(explorer(), Screen::menu);
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told[1], "v=4 r=0.95 rule=none colour=one moves=100001 seed=1 start=500,500");
    const std::string changed = read_settings("v=4 r=7 maps=1,2").changes;
    bool said = false;
    for (const auto& d : s.descriptions) said |= d.find("Changed: " + changed) != std::string::npos;
    EXPECT_TRUE(said) << changed;
}

// A window too narrow for the controls (a phone's page, whose form holds
// them): the picture's own page fills it, a press anywhere is in the
// picture, and what the words under the picture said is told to the page,
// every change in full.
TEST(Explorer, APictureAloneFillsTheWindowAndItsNotesAreTold) {
    static std::vector<Notes> notes;
    notes.clear();
    set_notes_listener([](const Notes& n) { notes.push_back(n); });
    std::uint64_t shown = 0, picture = 0, shown_wide = 0;
    std::vector<Notes> placing;
    const std::string said =
        explore_with("preset=square_1 v=0 r=2 k=0 moves=0 seed=x colour=no", [&](gfx::ScriptedBackend& s) {
            s.on_present = [&](const gfx::Page& p) { shown = gfx::hash_page(p); };
            s.then([&] { s.alone = true; })
                .idle(2)
                .then([&] { picture = gfx::hash_page(gfx::page(1)); })
                .type("a")
                .idle(1)
                .click(990, 10)
                .click(990, 990)
                .click(10, 990)
                .idle(1)
                .then([&] { placing = notes; })
                .type("a")
                .idle(2)
                .type("z")
                .idle(2)
                .then([&] { s.alone = false; })
                .idle(2)
                .then([&] { shown_wide = shown; });
        });
    set_notes_listener(nullptr);
    EXPECT_NE(picture, 0u);
    EXPECT_EQ(said.rfind("pts=990,10/990,990/10,990 ", 0), 0u)
        << said << ": presses where the buttons are beside the picture are in the picture";
    EXPECT_NE(said.find(" view=500,500,2"), std::string::npos) << said << ": z zooms at the picture's centre";
    ASSERT_FALSE(notes.empty());
    const Notes& first = notes.front();
    EXPECT_EQ(first.preset, "");
    for (const char* word : {"v=0", "r=2", "k=0", "moves=0", "seed=x", "colour 'no'"})
        EXPECT_NE(first.changes.find(word), std::string::npos) << word << " in " << first.changes;
    EXPECT_EQ(first.changes.find("more"), std::string::npos);
    ASSERT_GE(placing.size(), 3u);
    EXPECT_TRUE(placing.back().placing);
    EXPECT_EQ(placing.back().changes, "3 placed");
    EXPECT_FALSE(notes.back().placing);
    EXPECT_NE(shown_wide, picture) << "wide again, the controls are back beside the picture";
}

// Alone, the picture shows its copies, and the targets being placed, over
// it (on a copy of its page, the game's own pixels kept, so the fingerprint
// is the same), what the copies are is told beside it, and T hands the
// typing to the page's own field.
TEST(Explorer, APictureAloneShowsItsCopiesAndHandsTypingToThePage) {
    static std::vector<Notes> notes;
    static int fields = 0;
    notes.clear();
    fields = 0;
    set_notes_listener([](const Notes& n) { notes.push_back(n); });
    set_field_listener([] { ++fields; });
    std::uint64_t plain = 0, kept = 0, filled_in = 0, drawn_afresh = 0;
    int visual_plain = -1, visual_copies = -1, visual_none = -1, visual_saved = -1, visual_saved_wide = -1;
    std::size_t outlined = 0, stray = 0;
    std::string fingerprint_plain, fingerprint_copies;
    bool field_said = false, marked = false, marked_copies = false, marked_wide = false;
    // The copies lie within the targets' square: any pixel shown beyond it
    // that is not the picture's is left over from the page before.
    int left = 1000, top = 1000, right = 0, bottom = 0;
    for (const point& t : targets(read_settings("preset=square_1").game)) {
        left = std::min(left, t.x), top = std::min(top, t.y);
        right = std::max(right, t.x), bottom = std::max(bottom, t.y);
    }
    explore_with("preset=square_1 moves=1e4", [&](gfx::ScriptedBackend& s) {
        s.record_descriptions = true;
        s.then([&] { s.alone = true; })
            .idle(3)
            .then([&] {
                plain = gfx::hash_page(gfx::page(1));
                visual_plain = getvisualpage();
                fingerprint_plain = notes.back().picture;
            })
            .type("y")
            .idle(2)
            .then([&] {
                kept = gfx::hash_page(gfx::page(1));
                visual_copies = getvisualpage();
                const gfx::Page &shown = gfx::page(0), &picture = gfx::page(1);
                for (int y = 0; y < shown.height; ++y)
                    for (int x = 0; x < shown.width; ++x)
                        if (shown.at(x, y) != picture.at(x, y)) {
                            ++outlined;
                            stray += x < left - 2 || x > right + 2 || y < top - 2 || y > bottom + 2;
                        }
            })
            .type("w")
            .idle(1)
            .then([&] { visual_saved = getvisualpage(); })
            .type("d")  // another seed, filled in with the copies over it
            .idle(3)
            .then([&] { filled_in = gfx::hash_page(gfx::page(0)); })
            .type("yyy")  // two levels, none, one again: drawn afresh
            .idle(2)
            .then([&] { drawn_afresh = gfx::hash_page(gfx::page(0)); })
            .type("D")
            .idle(3)
            .then([&] { fingerprint_copies = notes.back().picture; })
            .type("t")
            .idle(2)
            .then([&] {
                for (const auto& d : s.descriptions) field_said |= d.find("Settings text:") != std::string::npos;
            })
            .type("yy")
            .idle(2)
            .then([&] { visual_none = getvisualpage(); })
            .type("a")
            .click(300, 300)
            .idle(1)
            .then([&] {
                const gfx::Page& shown = gfx::page(getvisualpage());
                marked = getvisualpage() == 0 && shown.at(300, 300) == 15 && shown.at(313, 300) == 8;
            })
            .type("y")
            .idle(1)
            .then([&] {
                const gfx::Page& shown = gfx::page(getvisualpage());
                marked_copies = shown.at(300, 300) == 15 && shown.at(313, 300) == 8;
            })
            .then([&] { s.alone = false; })
            .idle(2)
            .then([&] {
                // Beside the controls, in the view at 7/10: page point 300 at 10 + 210.
                const gfx::Page& shown = gfx::page(getvisualpage());
                marked_wide = getvisualpage() == 0 && shown.at(220, 220) == 15 && shown.at(229, 220) == 8;
            })
            .type("w")
            .idle(1)
            .then([&] { visual_saved_wide = getvisualpage(); })
            .type("a")
            .idle(2)
            // Left from the picture alone drawn on its own page by Start.
            .then([&] { s.alone = true; })
            .type("yy")
            .idle(1)
            .type("g")
            .idle(2)
            .press(1, 1)
            .idle(2);
    });
    set_notes_listener(nullptr);
    set_field_listener(nullptr);
    EXPECT_TRUE(getvisualpage() == 0 && getactivepage() == 0) << "the menu after it drawn where it is shown";
    const std::vector<std::uint8_t>& left_shown = gfx::page(0).pixels;
    EXPECT_EQ(std::count(left_shown.begin(), left_shown.end(), 3), static_cast<std::ptrdiff_t>(left_shown.size()))
        << "and nothing of the explorer shown before it";
    EXPECT_EQ(visual_plain, 1) << "the picture's own page";
    EXPECT_EQ(visual_copies, 0) << "a copy of it with the copies over it";
    EXPECT_EQ(kept, plain) << "the copies are not drawn into the game's picture";
    EXPECT_TRUE(visual_saved == 0 && visual_saved_wide == 0) << "saved, the page shown as before";
    EXPECT_GT(outlined, 1000u) << "the copies outlined over the whole window";
    EXPECT_EQ(stray, 0u) << "the picture's page copied whole under them";
    EXPECT_EQ(filled_in, drawn_afresh) << "filled in with the copies over it as drawn afresh";
    EXPECT_EQ(fingerprint_plain.size(), 8u);
    EXPECT_EQ(fingerprint_copies, fingerprint_plain);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(fields, 1);
    EXPECT_FALSE(field_said) << "no field of its own opened";
    EXPECT_EQ(visual_none, 1) << "no copies: the picture's own page again";
    EXPECT_TRUE(marked) << "a target placed is marked over the picture alone";
    EXPECT_TRUE(marked_copies) << "and stays marked as the copies are drawn";
    EXPECT_TRUE(marked_wide) << "and beside the controls";
    bool told_copies = false;
    for (const Notes& n : notes) told_copies |= n.view.rfind("Each target's copy is the whole picture", 0) == 0;
    EXPECT_TRUE(told_copies);
}

TEST(Explorer, TheNotesNameThePresetAndThePictureDrawn) {
    static std::vector<Notes> notes;
    notes.clear();
    set_notes_listener([](const Notes& n) { notes.push_back(n); });
    explore_with("preset=square_1 moves=1e3", [](gfx::ScriptedBackend& s) { s.type("g").idle(2).press(1, 1).idle(2); });
    set_notes_listener(nullptr);
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes.front().preset, "");  // its moves changed
    EXPECT_EQ(notes.front().picture, "");
    EXPECT_EQ(notes.back().picture.size(), 8u) << notes.back().picture;
    notes.clear();
    set_notes_listener([](const Notes& n) { notes.push_back(n); });
    explore_with("preset=square_1", [](gfx::ScriptedBackend& s) { s.idle(2); });
    set_notes_listener(nullptr);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front().preset, "square_1");
}

// Under the picture, the hint to press in it while nothing else is said;
// once something is (nothing to undo, here), that instead.
TEST(Explorer, TheHintToPressInThePictureGivesWayToWhatIsSaid) {
    const auto shown = [](const std::string& text) {
        const TextLook look{3, 2};
        // The text alone looks the same at every height.
        const auto alone = text_alone(text_box(look, 10, 720, text), look, 10, 720, text);
        for (int y = 720; y < 952; ++y)
            if (area(text_box(look, 10, y, text), 0) == alone) return true;
        return false;
    };
    bool hint_first = false, hint_after = true, said_after = false;
    explore_with("v=4 moves=1e3", [&](gfx::ScriptedBackend& s) {
        s.idle(3).then([&] { hint_first = shown("Press in the picture to set the starting point."); });
        s.type("u").idle(2).then([&] {
            hint_after = shown("Press in the picture to set the starting point.");
            said_after = shown("Nothing to undo.");
        });
    });
    EXPECT_TRUE(hint_first);
    EXPECT_FALSE(hint_after);
    EXPECT_TRUE(said_after);
}

TEST(Explorer, TheMenuOpensItWithEAndWhenItIsAskedFor) {
    {
        auto& s = fresh_window();
        s.idle(2).type("x").type("E").idle(2);
        EXPECT_EQ(menu(), Screen::explorer);
        EXPECT_EQ(getch(), 'x') << "other characters stay queued";
    }
    {
        auto& s = fresh_window();
        s.idle(2).then([] { offer_settings("v=7"); }).idle(2);
        EXPECT_EQ(start(), Screen::explorer);
    }
    EXPECT_TRUE(take_offered_game());
}

// The manual page lists what --help lists, in roff: each item's name and
// what it does, a hyphen written \-, a backslash \e, and no line of text
// that would start a request.
TEST(Help, TheManualPageListsWhatHelpLists) {
    using Items = std::vector<std::pair<std::string, std::string>>;
    Items helped, manual;
    std::istringstream help(help_lists());
    for (std::string line; std::getline(help, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        const std::size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        helped.push_back({line.substr(2, gap - 2), line.substr(line.find_first_not_of(' ', gap))});
    }
    const auto plain = [](const std::string& roff) {
        std::string text;
        for (std::size_t i = roff.rfind("\\&", 0) == 0 ? 2 : 0; i < roff.size(); ++i) {
            if (roff[i] != '\\') {
                text.push_back(roff[i]);
                continue;
            }
            ++i;
            EXPECT_TRUE(i < roff.size() && (roff[i] == '-' || roff[i] == 'e')) << roff;
            if (i < roff.size()) text.push_back(roff[i] == 'e' ? '\\' : roff[i]);
        }
        EXPECT_EQ(text.find('-') == std::string::npos || roff.find("\\-") != std::string::npos, true) << roff;
        return text;
    };
    std::istringstream page(manual_lists());
    for (std::string line, name, what; std::getline(page, line);) {
        if (line != ".TP") {
            EXPECT_TRUE(line.rfind(".SS ", 0) == 0) << line;
            continue;
        }
        ASSERT_TRUE(std::getline(page, name) && std::getline(page, what));
        ASSERT_EQ(name.rfind(".B ", 0), 0u) << name;
        EXPECT_TRUE(what.empty() || (what[0] != '.' && what[0] != '\'')) << what;
        manual.push_back({plain(name.substr(3)), plain(what)});
    }
    EXPECT_GT(helped.size(), 30u);
    EXPECT_EQ(manual, helped);
}

TEST(CommandLine, OptionsAndSettings) {
    struct Case {
        std::vector<std::string> args;
        Screen first;
        int status;
        const char* out;  // a part of each, or "" for nothing
        const char* err;
    };
    const Case cases[] = {
        {{}, Screen::menu, -1, "", ""},
        {{"--explore"}, Screen::explorer, -1, "", ""},
        {{"--explore", "v=5", "r=1/phi"}, Screen::explorer, -1, "", ""},
        {{"--explore", "r=7"}, Screen::explorer, -1, "", "settings changed: r=7 is out of range"},
        {{"--explore", "r=7", "--strict"}, Screen::explorer, 2, "", "settings changed: r=7"},
        {{"--strict", "--explore", "v=5"}, Screen::explorer, -1, "", ""},
        {{"--help"}, Screen::menu, 0, "--explore [SETTINGS]", ""},
        {{"--version"}, Screen::menu, 0, "chaos-game 1.", ""},
        {{"--frobnicate"}, Screen::menu, 2, "", "unknown option --frobnicate"},
        {{"v=5"}, Screen::menu, 2, "", "settings are read with --explore"},
        {{"--strict"}, Screen::menu, 2, "", "--strict goes with --explore"},
        {{"render", "square_1", "--size", "4096"}, Screen::menu, 2, "", "render needs -o FILE.png"},
        {{"render", "square_1", "-o", "a.png"}, Screen::menu, 2, "", "render needs --size N"},
        {{"render", "square_1", "--size", "16385", "-o", "a.png"}, Screen::menu, 2, "", "from 1 to 16384"},
        {{"render", "square_1", "--size", "-o", "a.png"}, Screen::menu, 2, "", "from 1 to 16384"},
        {{"render", "square_1", "--moves", "0", "--size", "9", "-o", "a"}, Screen::menu, 2, "", "--moves takes"},
        {{"render", "square_1", "--size", "9", "-o"}, Screen::menu, 2, "", "-o takes the file"},
        {{"render", "r=7", "--size", "9", "-o", "a"}, Screen::menu, -1, "", "settings changed: r=7"},
        {{"render", "r=7", "--size", "9", "-o", "a", "--strict"}, Screen::menu, 2, "", "settings changed: r=7"},
        {{"render", "v=3", "--size", "1", "--moves", "4000000000", "-o", "a"}, Screen::menu, -1, "", ""},
        {{"render", "v=3", "--size", "9", "--moves", "4000000001", "-o", "a"}, Screen::menu, 2, "", "--moves takes"},
        {{"render", "v=3", "--bogus"}, Screen::menu, 2, "", "unknown option --bogus"},
        {{"render", "nosuch", "--size", "9", "-o", "a"}, Screen::menu, 2, "", "'nosuch' is not a drawing, a preset"},
        {{"render", "squre_1", "--size", "9", "-o", "a"}, Screen::menu, 2, "", "presets: "},
        // A long word is said by its first 40 characters.
        {{"--abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq"}, Screen::menu, 2, "",
         "unknown option --abcdefghijklmnopqrstuvwxyzabcdefghijkl\n"},
        {{"render", "v=3", "--abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq"}, Screen::menu, 2, "",
         "unknown option --abcdefghijklmnopqrstuvwxyzabcdefghijkl\n"},
        {{"render", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq", "--size", "9", "-o", "a"}, Screen::menu, 2, "",
         "'abcdefghijklmnopqrstuvwxyzabcdefghijklmn' is not"},
    };
    for (const Case& c : cases) {
        const Command command = read_command_line(c.args);
        std::string args;
        for (const auto& a : c.args) args += a + " ";
        EXPECT_EQ(command.exit_status, c.status) << args;
        if (c.status != 2) {
            EXPECT_EQ(command.first, c.first) << args;
        }
        EXPECT_EQ(*c.out ? command.out.find(c.out) != std::string::npos : command.out.empty(), true)
            << args << command.out;
        EXPECT_EQ(*c.err ? command.err.find(c.err) != std::string::npos : command.err.empty(), true)
            << args << command.err;
    }
    EXPECT_EQ(read_command_line({"--explore", "v=5", "r=1/phi"}).explore->game, read_settings("v=5 r=1/phi").game);
    // A drawing by its name, at a density that of the page; or moves given.
    const auto job = read_command_line({"render", "square_1", "--size", "4096", "-o", "a.png"}).render;
    ASSERT_TRUE(job);
    EXPECT_EQ(job->size, 4096);
    EXPECT_EQ(job->output, "a.png");
    EXPECT_EQ(job->game, read_settings("preset=square_1").game);
    EXPECT_EQ(job->moves, 1677738);  // 100001 x 4.096 x 4.096
    const auto given =
        read_command_line({"render", "v=4", "mid=1", "--moves", "5000", "--size", "9", "-o", "b"}).render;
    ASSERT_TRUE(given);
    EXPECT_EQ(given->moves, 5000);
    EXPECT_EQ(write_settings(given->game), "v=4 mid=1 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500");
}

}  // namespace
