// The explorer's games: the generator, the settings text, the drawings'
// presets against the drawings themselves, and what each rule forbids.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "app/program.h"
#include "drawings/drawings.h"
#include "explore/mover.h"
#include "explore/play.h"
#include "explore/random.h"
#include "explore/render.h"
#include "explore/settings.h"
#include "gfx/backend.h"
#include "gfx/graphics.h"
#include "gfx/palette.h"
#include "harness.h"

using namespace explore;

namespace {

// The reference is std::rand itself, so this can pass only where the C library produces the
// sequence GlibcRandom does. The seeds include both ends of the unsigned range.
TEST(Random, TheGeneratorIsTheCLibrarysRand) {
    for (const unsigned seed : {0u, 1u, 2u, 12345u, UINT_MAX}) {
        std::srand(seed);
        GlibcRandom mine(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(mine.next(), std::rand()) << "seed " << seed << ", value " << i;
    }
}

TEST(Random, SkippingIsAsManyValuesDrawn) {
    for (const std::uint64_t n : {0ull, 1ull, 63ull, 64ull, 65ull, 97ull, 1000ull, 123457ull}) {
        GlibcRandom drawn(3), skipped(3);
        for (std::uint64_t i = 0; i < n; ++i) drawn.next();
        skipped.skip(n);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(skipped.next(), drawn.next()) << n << " skipped, value " << i;
    }
    // Far ahead, at once, and two skips as one.
    GlibcRandom far(1), twice(1);
    far.skip(5'000'000'000'000ull);
    twice.skip(4'999'999'999'000ull);
    twice.skip(1000);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(far.next(), twice.next());
}

// A drawing's page for a script of presses and keys, from srand(seed), and
// the same game's page as its preset plays it.
std::vector<std::uint8_t> whole_page() { return area({0, 0, 999, 999}, 0); }

// Queues all the input first, in the order the drawing asks for it: typed keys, placed points,
// then the starting point. The drawing then runs to its end and page 0 is read back.
std::vector<std::uint8_t> drawing_page(Screen (*drawing)(), const std::string& before, const std::vector<point>& placed,
                                       point start, unsigned seed) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    // M is shared by everything that runs in this program, so it is cleared to keep an earlier
    // drawing's contents out of this page.
    std::memset(M, 0, sizeof M);
    auto& script = fresh_window();
    if (!before.empty()) script.type(before).idle(12);
    for (const point& p : placed) script.press(p.x, p.y).idle(2);
    // The last press, at (1, 1), answers the finished page, so drawing() returns instead of
    // running out of script and throwing.
    script.press(start.x, start.y).idle(2).press(1, 1);
    // Seeded after the setup, so the drawing starts from the beginning of the seed's sequence, as
    // the preset does with seed= in its settings.
    std::srand(seed);
    settextstyle(5, 0, 2);  // as the chooser leaves it
    drawing();
    return whole_page();
}

std::vector<std::uint8_t> preset_page(const std::string& settings) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    fresh_window();
    const Reading r = read_settings(settings);
    EXPECT_EQ(r.changes, "") << settings;
    play_game(r.game, "");
    return whole_page();
}

// Gives one number to report instead of two lists of a million pixels. Both arguments come from
// whole_page(), so they have the same length.
int differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(Presets, EachDrawingsPresetGivesTheDrawingsPage) {
    const std::map<std::string, std::string> typed = {{"sierpinski_N", "5\r"}};
    int compared = 0;
    for (const ScreenRow& row : screen_table) {
        if (!row.chooser) continue;
        SCOPED_TRACE(row.name);
        const Preset* preset = find_preset(row.name);
        ASSERT_NE(preset, nullptr);
        EXPECT_STREQ(preset->title, row.title);
        const Game game = read_settings(std::string("preset=") + row.name).game;
        const std::vector<point> placed = game.placed;
        const auto found = typed.find(row.name);
        for (const auto& [start, seed] : {std::pair{point{500, 500}, 1u}, std::pair{point{333, 610}, 4242u}}) {
            const auto drawn = drawing_page(row.run, found == typed.end() ? "" : found->second, placed, start, seed);
            const auto played = preset_page(std::string("preset=") + row.name + " seed=" + std::to_string(seed) +
                                            " start=" + std::to_string(start.x) + "," + std::to_string(start.y));
            EXPECT_EQ(differences(drawn, played), 0) << "seed " << seed;
            EXPECT_GT(count_colour(8, 0, 0, 999, 999, 0) + count_colour(4, 0, 0, 999, 999, 0), 20000);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 2 * std::count_if(screen_table.begin(), screen_table.end(),
                                          [](const ScreenRow& row) { return row.chooser.has_value(); }));
    // A point placed under the prompt loses its marker and label to the
    // prompt's erasing, in the drawing and its preset alike.
    const std::vector<point> under_prompt = {{500, 150}, {420, 805}, {850, 850}};
    const auto drawn = drawing_page(sierpinski_3, "", under_prompt, {500, 500}, 1);
    EXPECT_EQ(differences(drawn, preset_page("preset=sierpinski_3 pts=500,150;420,805;850,850")), 0);
}

// A link holding a view draws the same picture in every build and on every
// device: the views' own random numbers and the cells they are drawn from
// are part of what the link means.
TEST(Presets, AViewIsTheSamePictureEveryTime) {
    const std::pair<const char*, const char*> views[] = {
        {"preset=triangle moves=1e4 view=250,250,4", "cb6fe760"},
        {"preset=fern moves=1e4 view=500,300,3", "53f75a61"},
        {"v=4 mid=1 r=2/3 colour=hits moves=1e4 view=300,300,3", "67550505"},
    };
    for (const auto& [settings, picture] : views) {
        const std::vector<std::uint8_t> page = preset_page(settings);
        const auto drawn = std::count_if(page.begin(), page.end(), [](std::uint8_t c) { return c != 3; });  // not cyan
        EXPECT_GT(drawn, 2000) << settings << ": points drawn in the view";
        EXPECT_EQ(fingerprint(0), picture) << settings;
    }
}

// In one run of the program, drawings after the credits and after each
// other go on with the random numbers the others left: the text each copies
// plays its very page.
TEST(Presets, ADrawingAfterOthersIsPlayedAgainByTheTextItCopies) {
    restart_random(1);
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    std::memset(M, 0, sizeof M);
    struct Shown {
        std::vector<std::uint8_t> page;
        std::string copied;
    };
    const auto draw = [](Screen screen, const std::function<void(gfx::ScriptedBackend&)>& script) {
        auto& s = fresh_window();
        script(s);
        settextstyle(5, 0, 2);  // as the chooser leaves it
        run_screen(screen);
        return Shown{whole_page(), shown_settings()};
    };
    const auto at = [](point start) {
        return [start](gfx::ScriptedBackend& s) { s.press(start.x, start.y).idle(2).press(1, 1); };
    };
    {
        auto& s = fresh_window();
        s.idle(30).press(1, 1).idle(2);
        run_screen(Screen::credits);
    }
    const Shown first = draw(screen_named("square_1"), at({300, 600}));
    const Shown triangle = draw(screen_named("sierpinski_3"), [](gfx::ScriptedBackend& s) {
        s.press(500, 100).idle(2).press(100, 900).idle(2).press(900, 900).idle(2).press(420, 640).idle(2).press(1, 1);
    });
    const Shown second = draw(screen_named("square_1"), at({300, 600}));
    EXPECT_GT(differences(first.page, second.page), 1000) << "the second square goes on from the others' numbers";
    EXPECT_NE(second.copied.find(" skip="), std::string::npos) << second.copied;
    EXPECT_NE(triangle.copied.find(" pts=500,100/100,900/900,900 start=420,640 skip="), std::string::npos)
        << triangle.copied;
    for (const Shown* shown : {&first, &triangle, &second}) {
        SCOPED_TRACE(shown->copied);
        EXPECT_EQ(differences(shown->page, preset_page(shown->copied)), 0);
    }
}

// The settings text: every preset and a spread of games read back as they
// were written, with nothing said.
TEST(Settings, WrittenSettingsReadBackTheSameGame) {
    std::vector<Game> games;
    for (const Preset& p : preset_table) {
        const Reading r = read_settings(std::string("preset=") + p.name);
        EXPECT_EQ(r.changes, "") << p.name;
        games.push_back(r.game);
    }
    GlibcRandom random(7);
    for (int i = 0; i < 300; ++i) {
        Game g;
        g.vertices = 3 + random.next() % 10;
        if (random.next() % 3 == 0)
            for (int p = 0, n = 3 + random.next() % 10; p < n; ++p)
                g.placed.push_back({random.next() % 1000, random.next() % 1000});
        g.centre = random.next() % 2;
        g.midpoints = random.next() % 2;
        g.jump = random.next() % 2 ? step_jump(min_jump + random.next() % (max_jump - min_jump), 1)
                                   : (50 + random.next() % 901) * jump_one / 1000;
        g.jump = read_settings("r=" + write_jump(g.jump)).game.jump;
        g.rule = static_cast<Rule>(random.next() % rule_table.size());
        g.k = 1 + random.next() % (vertex_count(g) - 1);
        g.colouring = static_cast<Colouring>(random.next() % colouring_table.size());
        g.moves = random.next() % 2 ? 1000 + random.next() % 99999000 : 100000;
        g.seed = static_cast<std::uint32_t>(random.next()) * 2u + 1u;
        g.skip = random.next() % 2 ? static_cast<std::uint64_t>(random.next()) * 4096u : 0;
        g.start = {random.next() % 1000, random.next() % 1000};
        g.pause_at = random.next() % 4 == 0 ? random.next() % g.moves : -1;
        g.not_first = random.next() % 4 == 0 ? random.next() % static_cast<int>(targets(g).size()) : -1;
        if (!row_of(g.rule).uses_k) g.k = 2;
        if (!g.placed.empty()) g.vertices = 3;  // not written: the placed points stand for it
        if (random.next() % 3 == 0) {
            const int zoom = 1 + random.next() % 1000000;
            const std::string x = std::to_string(random.next() % 1000) + "." + std::to_string(random.next());
            g.view = read_settings("view=" + x + ",500.5," + std::to_string(zoom) + "." +
                                   std::to_string(random.next() % 1000))
                         .game.view;
        }
        games.push_back(g);
    }
    for (const Game& g : games) {
        const std::string text = write_settings(g);
        const Reading r = read_settings(text);
        EXPECT_EQ(r.changes, "") << text;
        EXPECT_TRUE(r.game == g) << text << "\nread back as\n" << write_settings(r.game);
    }
}

// A game made in code settles as its written text reads: whatever is out
// of range, or does not go with the rest, changed the same way and said
// (and what the text leaves out, said too).
TEST(Settings, ANormalisedGameIsItsTextRead) {
    GlibcRandom random(11);
    const auto any = [&](int lo, int hi) { return lo + random.next() % (hi - lo + 1); };
    for (int i = 0; i < 400; ++i) {
        Game g;
        g.vertices = any(0, 15);
        if (any(0, 2) == 0)
            for (int p = 0, n = any(0, 14); p < n; ++p) g.placed.push_back({any(-50, 1050), any(-50, 1050)});
        if (any(0, 4) == 0) g = read_settings("preset=fern").game;
        g.centre = any(0, 1);
        g.midpoints = any(0, 1);
        g.jump = any(0, jump_one);
        g.rule = static_cast<Rule>(any(0, static_cast<int>(rule_table.size()) - 1));
        g.k = any(-2, 14);
        g.colouring = static_cast<Colouring>(any(0, static_cast<int>(colouring_table.size()) - 1));
        g.moves = any(0, 2) == 0 ? any(0, 2000) : any(1000, max_moves + 10);
        g.start = {any(-20, 1020), any(-20, 1020)};
        g.not_first = any(-1, 30);
        g.look = static_cast<Look>(any(0, static_cast<int>(look_table.size()) - 1));
        g.copies = any(0, 3);
        if (any(0, 1))
            g.view = {std::int64_t{any(0, 1000)} * view_unit + std::int64_t{any(0, 999999)} * 1000,
                      std::int64_t{any(0, 1000)} * view_unit + std::int64_t{any(0, 999)},
                      std::int64_t{any(500, 30000)} * any(1, 40000)};
        const std::string text = write_settings(g);
        const Reading normalised = normalise(g), read = read_settings(text);
        EXPECT_TRUE(normalised.game == read.game) << text << "\nnormalised as\n" << write_settings(normalised.game);
        EXPECT_TRUE(read.changes.empty() || !normalised.changes.empty()) << text << ": " << read.changes;
    }
}

TEST(Settings, WhatCannotBeReadIsReplacedAndSaid) {
    struct Case {
        const char* text;
        const char* said;     // a part of the line said
        const char* written;  // the game then, as written
    };
    const Case cases[] = {
        {"v=5 r=0.5 rule=not-neighbour colour=target moves=1e6 seed=1", "",
         "v=5 r=1/2 rule=not-neighbour colour=target moves=1e6 seed=1 start=500,500"},
        {"r=7", "r=7 is out of range 0.05-0.95; using 0.95",
         "v=3 r=0.95 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"r=0", "using 0.05", "v=3 r=0.05 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"r=abc", "r=abc is not a fraction", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"v=300", "v=300 is out of range 3-12; using 12",
         "v=12 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"v=99999999999999999999999", "using 12", "v=12 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"rule=sideways", "unknown rule 'sideways'; kept none",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"junk", "'junk' is not key=value", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"size=4", "unknown setting 'size'", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"moves=10", "using 1000", "v=3 r=1/2 rule=none colour=one moves=1e3 seed=1 start=500,500"},
        {"moves=1e9", "using 100000000", "v=3 r=1/2 rule=none colour=one moves=1e8 seed=1 start=500,500"},
        {"moves=1e-3", "is not a number", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"seed=5e seed=- seed=e5 seed=--1 seed=1e+3 seed=+4", "seed=5e is not a number; ignored; seed=- is not",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"seed=-1", "using 0", "v=3 r=1/2 rule=none colour=one moves=100001 seed=0 start=500,500"},
        {"start=5000,-3", "using 999", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=999,0"},
        {"start=12", "is not x,y", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"moves=1e3 pause-at=5000", "pause-at=5000 is out of range 0-999; using 999", "v=3 r=1/2 rule=none colour=one moves=1e3 seed=1 start=500,500 pause-at=999"},
        {"v=4 rule=not-round k=9", "k=9 is out of range 1-3; using 3",
         "v=4 r=1/2 rule=not-round k=3 colour=one moves=100001 seed=1 start=500,500"},
        {"pts=1,1;2,2", "fewer than 3 points", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"pts=1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8;9,9;10,10;11,11;12,12;13,13", "the first 12 kept",
         "pts=1,1/2,2/3,3/4,4/5,5/6,6/7,7/8,8/9,9/10,10/11,11/12,12 r=1/2 rule=none colour=one moves=100001 seed=1 "
         "start=500,500"},
        {"look=sierpinski-3 pts=1,1;2,2;3,3;4,4", "needs 3 to 3 placed points; using the plain look",
         "pts=1,1/2,2/3,3/4,4 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"look=square pts=1,1;2,2;3,3", "has its own targets",
         "look=square r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"not-first=Y", "names no target", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"not-first=Z", "not a target's letter", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"preset=nothing", "unknown preset 'nothing'",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"preset=carpet&seed=9&moves=2000", "",
         "v=4 mid=1 r=2/3 rule=none colour=hits moves=2000 seed=9 start=500,500"},
        // A preset is the whole game: what came before it goes.
        {"v=7 centre=1 r=0.3 rule=not-last colour=target seed=9 start=1,2 preset=triangle", "",
         "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
        {"r=0.3333 r=1/phi centre=1 center=0", "",
         "v=3 r=1/phi rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"a b c d e f", "; and 2 more", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"r=9", "r=9 is out of range 0.05-0.95", "v=3 r=0.95 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"abcdefghijklmnopqrstuvwx=1", "unknown setting 'abcdefghijklmnopqrstuvwx'; ignored",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"r=.", "r=. is not a fraction", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"v=12 rule=not-round k=11", "", "v=12 r=1/2 rule=not-round k=11 colour=one moves=100001 seed=1 start=500,500"},
        {"start=0,0 seed=4294967295", "", "v=3 r=1/2 rule=none colour=one moves=100001 seed=4294967295 start=0,0"},
        {"skip=1e15 start=1,2", "", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 skip=1000000000000000 start=1,2"},
        {"skip=1e16", "using 1000000000000000",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 skip=1000000000000000 start=500,500"},
        {"look=sierpinski-n pts=1,1/2,2;3,3/4,4", "",
         "look=sierpinski-n pts=1,1/2,2/3,3/4,4 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"~\x7f=1", "unknown setting '~?'", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        // Exponents of any size, read at once; a negative past the range is its low end.
        {"seed=0e2147483647 seed=00e99999999999999999999", "",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=0 start=500,500"},
        {"seed=7e2147483647", "seed=7e2147483647 is out of range 0-4294967295; using 4294967295",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=4294967295 start=500,500"},
        {"seed=-1844674407370955161e1", "is out of range 0-4294967295; using 0",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=0 start=500,500"},
        {"moves=-1e19", "using 1000", "v=3 r=1/2 rule=none colour=one moves=1e3 seed=1 start=500,500"},
        {"v=-5e30 rule=not-round k=-1e25", "k=-1e25 is out of range 1-11; using 1",
         "v=3 r=1/2 rule=not-round k=1 colour=one moves=100001 seed=1 start=500,500"},
        {"start=-1e19,5E2", "using 0", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=0,500"},
        {"seed=99999999999999999999999999e0", "using 4294967295",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=4294967295 start=500,500"},
        {"seed=-0 moves=2E3", "", "v=3 r=1/2 rule=none colour=one moves=2000 seed=0 start=500,500"},
        {"seed=4294967296", "seed=4294967296 is out of range 0-4294967295; using 4294967295",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=4294967295 start=500,500"},
        // The view: its centre kept to a hundredth of its pixels, inside the page.
        {"view=250,750.5,4", "", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=250,750.5,4"},
        {"view=250.12345,750,4", "", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=250.123,750,4"},
        {"view=333.3333333333,1e2,1e6", "",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=333.333333333,100,1000000"},
        {"view=500.0000000004,500,1000000", "",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=500,500,1000000"},
        {"view=12.5,600,2.0625", "leaves the page at x2.063; using 242.366,600",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=242.366,600,2.063"},
        {"view=0,1000,2", "view centre 0,1000 leaves the page at x2; using 250,750",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=250,750,2"},
        {"view=300,300,1", "leaves the page at x1; using 500,500",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=500,500,1", "", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=500,500,0.5", "view zoom 0.5 is out of range 1-1000000; using 1",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=500,500,1e9", "view zoom 1e9 is out of range 1-1000000; using 1000000",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=500,500,1000000"},
        {"view=99999999999999999999,1,3", "leaves the page at x3; using 833.333,166.667",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500 view=833.333,166.667,3"},
        {"view=1,2", "view=1,2 is not x,y,zoom; ignored",
         "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=-5,10,2", "is not x,y,zoom", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=5,1.2.3,2", "is not x,y,zoom", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=5,5,2e", "is not x,y,zoom", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=.,5,2", "is not x,y,zoom", "v=3 r=1/2 rule=none colour=one moves=100001 seed=1 start=500,500"},
        {"view=400,400,8 preset=triangle", "", "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500"},
    };
    for (const Case& c : cases) {
        const Reading r = read_settings(c.text);
        if (*c.said == 0)
            EXPECT_EQ(r.changes, "") << c.text;
        else
            EXPECT_NE(r.changes.find(c.said), std::string::npos) << c.text << " said: " << r.changes;
        EXPECT_EQ(write_settings(r.game), c.written) << c.text;
    }
    // Four things said are said whole; a fifth is counted.
    EXPECT_EQ(read_settings("a b c d").changes.find("more"), std::string::npos);
    // The named fractions, rounded to 1/65536ths.
    EXPECT_EQ(read_settings("r=1/3").game.jump, 21845);
    EXPECT_EQ(read_settings("r=1/phi").game.jump, 40503);
    EXPECT_EQ(read_settings("r=2/3").game.jump, 43691);
    // Up to 4096 characters are read; what comes after is said and left.
    std::string words;
    for (int i = 0; i < 511; ++i) words += "seed=12 ";
    ASSERT_EQ((words + "seed=999").size(), 4096u);
    EXPECT_EQ(read_settings(words + "seed=999").changes, "");
    EXPECT_EQ(read_settings(words + "seed=999").game.seed, 999u);
    EXPECT_NE(read_settings(words + "seed=9999").changes.find("longer than 4096"), std::string::npos);
    EXPECT_EQ(read_settings(words + "seed=9999").game.seed, 12u);
    EXPECT_EQ(read_settings(words + "seed=9999 a").changes.find("'a'"), std::string::npos) << "nor anything after";
    // Never more than a line, whatever the text.
    const Reading long_one = read_settings(std::string(100000, 'x') + " " + std::string(3000, '='));
    EXPECT_LT(long_one.changes.size(), 400u);
    EXPECT_EQ(read_settings("\x01\xff=\x80").changes.find('\xff'), std::string::npos);
}

TEST(Settings, JumpStepsGoThroughTheNamedFractions) {
    int jump = min_jump, steps = 0;
    std::vector<std::string> seen;
    // step_jump returns its argument unchanged at the end of the range, which is what stops this
    // loop and the one going down.
    for (int next; (next = step_jump(jump, 1)) != jump; jump = next, ++steps) seen.push_back(write_jump(next));
    EXPECT_EQ(jump, max_jump);
    EXPECT_EQ(steps, 18 + 3);  // 0.10 ... 0.95, and 1/3, 1/phi, 2/3
    // The steps before it are 0.10, 0.15, 0.20, 0.25 and 0.30, so 1/3 is the sixth value, in its
    // place by size.
    EXPECT_EQ(seen[5], "1/3");
    // Going down takes off one step at a time, so ending at 0 shows that the way back has as many
    // stops as the way up.
    for (; step_jump(jump, -1) != jump; jump = step_jump(jump, -1)) --steps;
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(jump, min_jump);
}

// Every row of a table has a case: one whose settings read as that row's.
template <typename Row, typename Case, typename Field>
void expect_a_case_for_each_row(std::span<const Row> table, std::span<const Case> cases, Field Game::*field) {
    for (const Row& row : table)
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(),
                                [&](const Case& c) { return &row_of(read_settings(c.settings).game.*field) == &row; }))
            << "no case for " << row.name;
}

// Which target may follow which, by their letters, over a long run of each
// rule; every row of the rule table has a case. A regular polygon other
// than the pentagon is lettered the other way round from the order its
// targets are made in, and k counts round by the letters.
// Where the target lettered t of a polygon of n vertices and its midpoints
// stands round it: vertex i at 2i, the midpoint after it at 2i + 1.
int place(int t, int n) { return t < n ? 2 * t : 2 * (t - n) + 1; }

TEST(Rules, EachRuleForbidsWhatItSays) {
    using Recent = std::array<int, max_history>;  // the last moves' targets, the last first; -1: none
    struct Case {
        const char* settings;
        std::function<bool(const Recent& recent, int next)> allowed;
        int pairs;  // (last, next) pairs the rule leaves, all of which occur
    };
    const Case cases[] = {
        {"v=4 rule=none", [](const Recent&, int) { return true; }, 16},
        {"v=4 rule=not-last", [](const Recent& r, int n) { return n != r[0]; }, 12},
        {"v=5 rule=not-before-last", [](const Recent& r, int n) { return n != r[1]; }, 25},
        {"v=4 rule=not-opposite", [](const Recent& r, int n) { return n != (r[0] + 2) % 4; }, 12},
        {"v=5 rule=not-opposite", [](const Recent& r, int n) { return n != (r[0] + 2) % 5 && n != (r[0] + 3) % 5; }, 15},
        {"v=6 rule=not-neighbour", [](const Recent& r, int n) { return n != (r[0] + 1) % 6 && n != (r[0] + 5) % 6; }, 24},
        {"v=6 rule=not-round k=4", [](const Recent& r, int n) { return n != (r[0] + 4) % 6; }, 30},
        {"v=5 rule=not-last-two", [](const Recent& r, int n) { return n != r[0] && n != r[1]; }, 20},
        {"v=4 centre=1 rule=not-last", [](const Recent& r, int n) { return n != r[0]; }, 20},
        // Round the polygon the midpoints stand between the vertices; the
        // centre is next to and across from nothing. Targets: the vertices,
        // the centre, the midpoints.
        {"v=4 mid=1 rule=not-opposite", [](const Recent& r, int n) { return place(n, 4) != (place(r[0], 4) + 4) % 8; }, 56},
        {"v=3 mid=1 rule=not-neighbour",
         [](const Recent& r, int n) { return (place(n, 3) - place(r[0], 3) + 6) % 6 != 1 && (place(r[0], 3) - place(n, 3) + 6) % 6 != 1; }, 24},
        {"v=4 centre=1 rule=not-neighbour", [](const Recent& r, int n) { return r[0] == 4 || n == 4 || (n - r[0] + 4) % 2 == 0; }, 17},
        {"v=5 centre=1 mid=1 rule=not-round k=3",
         [](const Recent& r, int n) { return r[0] == 5 || n == 5 || place(n - (n > 5), 5) != (place(r[0] - (r[0] > 5), 5) + 3) % 10; }, 111},
        // Without a region to keep off, any target.
        {"v=4 rule=avoid-region", [](const Recent&, int) { return true; }, 16},
        // Among maps as among targets.
        {"preset=dragon rule=not-last", [](const Recent& r, int n) { return n != r[0]; }, 2},
        {"preset=koch rule=not-round k=1", [](const Recent& r, int n) { return n != (r[0] + 1) % 4; }, 12},
        {"preset=sierpinski-maps rule=not-last-two", [](const Recent& r, int n) { return n != r[0] && n != r[1]; }, 3},
        {"preset=koch rule=not-before-last", [](const Recent& r, int n) { return n != r[1]; }, 16},
    };
    expect_a_case_for_each_row(rule_table, std::span<const Case>(cases), &Game::rule);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const Game game = read_settings(c.settings).game;
        Mover mover(game, nullptr);
        std::set<std::pair<int, int>> pairs;
        point p{500, 500};
        Recent recent;
        recent.fill(-1);
        recent[0] = letter_of(game, mover.step(p));
        for (int i = 0; i < 20000; ++i) {
            const int next = letter_of(game, mover.step(p));
            ASSERT_TRUE(c.allowed(recent, next)) << recent[1] << " " << recent[0] << " " << next;
            pairs.insert({recent[0], next});
            std::copy_backward(recent.begin(), recent.end() - 1, recent.end());
            recent[0] = next;
        }
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(c.pairs));
    }
}

// Moves made a batch at a time, written out or handed over one by one as
// they are made, are the moves made by steps, whatever loop makes them: with
// no rule, a rule that refuses seldom or often, looking one or two moves
// back, a first target forbidden, halfway and other jumps, a count of
// targets that is a power of two or not, each colouring, maps; batches of
// every size carry the rule's state.
TEST(Rules, ABatchOfMovesIsTheMovesOneByOne) {
    // Regions to keep off: a chessboard's black squares, and all of the
    // square but its top left corner, where most moves are refused.
    static RegionGrid chessboard, all_but_a_corner;
    for (int x = 0; x < region_grid_size; ++x)
        for (int y = 0; y < region_grid_size; ++y) {
            chessboard[x][y] = (x / 40 + y / 40) % 2 == 0;
            all_but_a_corner[x][y] = x > 200 || y > 200;
        }
    const struct {
        const char* settings;
        const RegionGrid* region;
    } regions[] = {
        {"v=4 rule=avoid-region", &chessboard},
        {"v=3 r=1/3 rule=avoid-region colour=last-two", &chessboard},
        {"v=4 rule=avoid-region start=100,100 colour=last-two", &all_but_a_corner},
        {"v=5 r=2/3 rule=avoid-region start=50,50 colour=target", &all_but_a_corner},
    };
    for (const auto& r : regions) {
        SCOPED_TRACE(r.settings);
        const Game game = read_settings(r.settings).game;
        Mover one_by_one(game, r.region), batched(game, r.region);
        point stepped = game.start, handed = game.start;
        for (const int count : {1, 300, 4096, 7}) {
            int k = 0;
            bool same = true;
            batched.each(count, handed, [&](const Move& m) {
                const int t = one_by_one.step(stepped);
                same = same && m.target == t && m.at.x == stepped.x && m.at.y == stepped.y &&
                       m.colour == one_by_one.colour(t, stepped);
                ++k;
            });
            ASSERT_EQ(k, count);
            ASSERT_TRUE(same);
            ASSERT_EQ(handed.x, stepped.x);
            ASSERT_EQ(handed.y, stepped.y);
        }
        EXPECT_EQ(batched.refused(), one_by_one.refused());
        if (r.region == &all_but_a_corner) {
            EXPECT_GT(batched.refused(), 0);
        }
    }
    const char* const games[] = {
        "v=3",
        "v=3 r=1/3 colour=target",
        "v=4 colour=last-two",
        "v=8 rule=not-last r=2/3 colour=target",
        "v=3 mid=1 rule=not-last colour=target",
        "pts=0,0/900,100/500,900 start=1,1",
        "v=4 start=0,0",
        "v=4 rule=not-last not-first=A",
        "v=5 rule=not-before-last r=2/3 colour=last-two",
        "v=5 r=1/phi rule=not-neighbour colour=target not-first=C",
        "v=6 rule=not-last-two colour=last-two",
        "v=4 mid=1 rule=not-opposite r=1/3 colour=target",
        "look=square rule=not-round k=3 not-first=D",
        "v=4 colour=hits rule=not-last",
        "preset=dragon rule=not-last",
    };
    for (const char* settings : games) {
        SCOPED_TRACE(settings);
        Game game = read_settings(settings).game;
        // A target or a point left of the square, which no settings make but
        // a game may hold: halfway there truncates towards zero.
        if (game.placed.size() == 3 && game.placed[0].x == 0) game.placed[0] = {-301, 7};
        if (game.placed.empty() && game.start.x == 0) game.start = {-900, 5};
        Mover one_by_one(game, nullptr), batched(game, nullptr);
        point stepped = game.start, filled = game.start;
        Move batch[1000];
        int made = 0;
        bool handed = false;
        for (const int count : {1, 7, 256, 1000, 3, 999, 1, 600, 257}) {
            if (handed) {
                int k = 0;
                batched.each(count, filled, [&](const Move& m) { batch[k++] = m; });
                ASSERT_EQ(k, count);
            } else {
                batched.fill(batch, count, filled);
            }
            handed = !handed;
            for (int i = 0; i < count; ++i, ++made) {
                const int t = one_by_one.step(stepped);
                ASSERT_EQ(batch[i].target, t) << "move " << made;
                ASSERT_EQ(batch[i].at.x, stepped.x) << "move " << made;
                ASSERT_EQ(batch[i].at.y, stepped.y) << "move " << made;
                ASSERT_EQ(batch[i].colour, one_by_one.colour(t, stepped)) << "move " << made;
            }
            ASSERT_EQ(filled.x, stepped.x);
            ASSERT_EQ(filled.y, stepped.y);
            // The last two moves, which colour the next pixel, carried too.
            ASSERT_EQ(batched.colour(0, filled), one_by_one.colour(0, stepped)) << "after move " << made;
        }
    }
}

// The colour of each move's pixel under each colouring, the hits counted
// here; every row of the colouring table has a case.
TEST(Colours, EachColouringColoursWhatItSays) {
    struct Case {
        const char* settings;
        // previous: the target of the move before, -1 before the second
        std::function<int(int target, int previous, std::uint32_t hits)> colour;
    };
    const Case cases[] = {
        {"v=4 colour=one", [](int, int, std::uint32_t) { return 8; }},
        {"v=7 colour=target", [](int t, int, std::uint32_t) { return target_colour(t); }},
        {"v=4 mid=1 r=2/3 colour=hits", [](int, int, std::uint32_t hits) { return hits_colour(hits); }},
        // Hits counted on the page's edges too.
        {"pts=0,0/999,0/0,999 colour=hits", [](int, int, std::uint32_t hits) { return hits_colour(hits); }},
        {"v=3 colour=last-two", [](int t, int p, std::uint32_t) { return point_colour(p < 0 ? t * 4 : p * 3 + t); }},
        {"preset=dragon colour=last-two", [](int t, int p, std::uint32_t) { return point_colour(p < 0 ? t * 3 : p * 2 + t); }},
    };
    expect_a_case_for_each_row(colouring_table, std::span<const Case>(cases), &Game::colouring);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Mover mover(read_settings(c.settings).game, nullptr);
        std::map<std::pair<int, int>, std::uint32_t> hits;
        std::set<int> colours;
        point p{500, 500};
        int previous = -1;
        Move moves[1000];
        for (int batch = 0; batch < 50; ++batch) {
            mover.fill(moves, 1000, p);
            for (const Move& m : moves) {
                ASSERT_EQ(m.colour, c.colour(m.target, previous, ++hits[{m.at.x, m.at.y}]));
                colours.insert(m.colour);
                previous = m.target;
            }
        }
        EXPECT_GT(colours.size(), std::string(c.settings).ends_with("one") ? 0u : 1u);
    }
}

TEST(Rules, TheFirstMoveAvoidsItsTarget) {
    // A move at a time and a batch of them, under a rule and under none.
    for (const char* settings : {"v=4 rule=not-neighbour not-first=C", "v=4 not-first=A"})
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(std::string(settings) + (batch ? ", a batch" : ", a move"));
            std::set<int> firsts;
            int avoided = -1;
            for (std::uint32_t seed = 0; seed < 200; ++seed) {
                Game g = read_settings(settings).game;
                g.seed = seed;
                avoided = g.not_first;
                Mover mover(g, nullptr);
                point p{500, 500};
                Move first[1] = {};
                if (batch) mover.fill(first, 1, p);
                firsts.insert(batch ? first[0].target : mover.step(p));
            }
            EXPECT_EQ(firsts.size(), 3u);
            EXPECT_EQ(firsts.count(avoided), 0u) << avoided;
        }
    EXPECT_EQ(read_settings("v=4 not-first=C").game.not_first, 2);
}

// Other jumps land r of the way, to within the 1/65536th kept.
TEST(Rules, AJumpLandsItsFractionOfTheWay) {
    for (const char* r : {"0.05", "1/3", "1/phi", "0.95"}) {
        SCOPED_TRACE(r);
        const Game g = read_settings(std::string("v=3 r=") + r).game;
        Mover mover(g, nullptr);
        const auto t = targets(g);
        // Taken from the jump as stored, not from the text, so the rounding to 65536ths isn't
        // counted as an error of the mover.
        const double fraction = g.jump / 65536.0;
        // The same path followed in floating point, with pixels standing at their centres, hence
        // the added 0.5. At one third, x = 500.5 with a target at 200 moves to 500.5 - 300 / 3 =
        // 400.5.
        double x = 500.5, y = 500.5;
        point p{500, 500};
        for (int i = 0; i < 1000; ++i) {
            const int target = mover.step(p);
            x += (t[target].x + 0.5 - x) * fraction;
            y += (t[target].y + 0.5 - y) * fraction;
            // The mover's point is a whole pixel, which can lie almost 1 from the exact position;
            // the extra 0.01 leaves room for rounding.
            ASSERT_NEAR(p.x, x, 1.01) << i;
            ASSERT_NEAR(p.y, y, 1.01) << i;
        }
    }
}

// Jumping a fraction of the way, the region is kept off too.
TEST(Rules, OtherJumpsKeepOffTheRegion) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    const RegionGrid& region = region_read_again();
    for (const char* r : {"0.3", "0.45", "0.55"}) {
        SCOPED_TRACE(r);
        Mover mover(read_settings(std::string("v=4 rule=avoid-region start=150,150 r=") + r).game, &region);
        point p{150, 150};
        int near = 0;
        for (int i = 0; i < 30000; ++i) {
            mover.step(p);
            ASSERT_FALSE(region[p.x][p.y]) << p.x << "," << p.y;
            near += p.x >= region_x0 - 30 && p.x <= region_x1 + 30 && p.y >= region_y0 - 30 && p.y <= region_y1 + 30;
        }
        EXPECT_GT(near, 100) << "the point goes by the region";
        EXPECT_EQ(mover.refused(), 0);
    }
}

// A point hemmed in by the region tries 64 targets at first, then two a
// move (the drawn targets tell how many tries each took); refused, it stays.
TEST(Rules, APointHemmedInTriesTwiceAMoveAndStays) {
    static RegionGrid everywhere;
    std::memset(everywhere, 1, sizeof everywhere);
    const Game game = read_settings("v=4 rule=avoid-region seed=3").game;
    Mover mover(game, &everywhere);
    GlibcRandom dice(game.seed);
    point p{500, 500};
    for (int move = 0; move < 1000; ++move) {
        for (int i = 0; i < (move == 0 ? 63 : 1); ++i) dice.next();
        ASSERT_EQ(mover.step(p), dice.next() % 4) << move;
        ASSERT_EQ(p, (point{500, 500}));
    }
    EXPECT_EQ(mover.refused(), 1000);
    EXPECT_EQ(refused_share(mover.refused(), 1000).rfind("The region refused 100.0 % of the moves", 0), 0u);
    // Said, in a sentence, only when some were refused.
    struct Share {
        long long refused, moves;
        const char* said;
    };
    const Share shares[] = {{0, 1000, ""},
                            {1, 100000, "under 0.1 %"},
                            {9999, 10000, "over 99.9 %"},
                            {999, 1000, " 99.9 %"},
                            {500, 1000, " 50.0 % "},
                            {1000, 1000, "100.0 %"}};
    for (const auto& [refused, moves, said] : shares) {
        const std::string share = refused_share(refused, moves);
        EXPECT_EQ(share.empty(), *said == 0) << refused;
        EXPECT_NE(share.find(said), std::string::npos) << share;
    }
}

TEST(Targets, RegularPolygonsCentreAndMidpoints) {
    // Five vertices are the drawings' pentagon.
    const std::vector<point> five = regular_polygon(5);
    // The first vertex is straight above the middle at a distance of 400, and the rest follow by
    // way of the left side. Coordinates are rounded to the nearest pixel: the second is 500 -
    // 380.4 across and 500 - 123.6 down, giving (120, 376).
    EXPECT_EQ(five, (std::vector<point>{{500, 100}, {120, 376}, {265, 824}, {735, 824}, {880, 376}}));
    const auto t = targets(read_settings("v=4 centre=1 mid=1").game);
    // Vertices come first, then the centre, then the midpoints, the last of which joins the last
    // vertex to the first: (783, 217) and (217, 217) give (500, 217). The order matters because
    // rules, colours and the not-first letters go by a target's position in this list.
    EXPECT_EQ(t, (std::vector<point>{{217, 217},
                                     {217, 783},
                                     {783, 783},
                                     {783, 217},
                                     {500, 500},
                                     {217, 500},
                                     {500, 783},
                                     {783, 500},
                                     {500, 217}}));
}

// Which way round the letters run on the page, y growing down: 1 as a
// clock's hands, -1 the other way.
int way_round(const Game& game) {
    const std::vector<point> t = targets(game);
    const point a = t[static_cast<std::size_t>(target_of_letter(game, 0))],
                b = t[static_cast<std::size_t>(target_of_letter(game, 1))],
                c = t[static_cast<std::size_t>(target_of_letter(game, 2))];
    const long turn = static_cast<long>(b.x - a.x) * (c.y - b.y) - static_cast<long>(b.y - a.y) * (c.x - b.x);
    return turn > 0 ? 1 : -1;
}

// The regular polygons are lettered as the drawings letter theirs: the
// square's corners clockwise, the pentagon's (the drawing's own) the other
// way; every other count as the square, A first where the polygon starts.
// The midpoints follow the letters, the first between A and B; the letter
// not-first names is the one drawn.
TEST(Targets, RegularPolygonsAreLetteredAsTheDrawingsAre) {
    const int square = way_round(read_settings("look=square").game), pentagon = way_round(read_settings("look=pentagon").game);
    ASSERT_EQ(square, 1);
    ASSERT_EQ(pentagon, -1);
    for (int v = 3; v <= 12; ++v) {
        const Game game = read_settings("v=" + std::to_string(v) + " centre=1 mid=1").game;
        SCOPED_TRACE(v);
        EXPECT_EQ(way_round(game), v == 5 ? pentagon : square);
        EXPECT_EQ(target_of_letter(game, 0), 0);
        const std::vector<point> t = targets(game);
        const auto at = [&](int letter) { return t[static_cast<std::size_t>(target_of_letter(game, letter))]; };
        EXPECT_EQ(at(v), (point{500, 500})) << "the centre after the vertices";
        for (int m = 0; m < v; ++m) EXPECT_EQ(at(v + 1 + m), halfway(at(m), at((m + 1) % v)));
        std::set<int> letters;
        for (int i = 0; i < static_cast<int>(t.size()); ++i) letters.insert(letter_of(game, i));
        EXPECT_EQ(letters.size(), t.size());
    }
    EXPECT_EQ(targets(read_settings("v=4").game)[static_cast<std::size_t>(target_of_letter(read_settings("v=4").game, 1))],
              (point{783, 217}))
        << "B at the upper right, as the square drawing's";
    // Placed targets are lettered as placed.
    const Game placed = read_settings("pts=100,100/900,100/500,900").game;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(letter_of(placed, i), i);
    // The first move of v=4 not-first=B never goes to the upper right.
    std::set<std::pair<int, int>> firsts;
    for (int seed = 1; seed <= 60; ++seed) {
        const Game game = read_settings("v=4 not-first=B seed=" + std::to_string(seed)).game;
        Mover mover(game, nullptr);
        point p = game.start;
        const point first = targets(game)[static_cast<std::size_t>(mover.step(p))];
        firsts.insert({first.x, first.y});
    }
    EXPECT_EQ(firsts, (std::set<std::pair<int, int>>{{217, 217}, {217, 783}, {783, 783}}));
}

// The letters are only names: every preset's picture of targets is as it
// was drawn before they were turned round, and so are links that name no
// letter.
TEST(Targets, TheLettersChangeNoPicture) {
    const std::map<std::string, std::uint32_t> pictures = {
        {"preset=triangle", 0x84b531f8u},
        {"preset=pentagon-phi", 0x4e355b41u},
        {"preset=hexagon-centre", 0x92b3b871u},
        {"preset=carpet", 0x4d45b625u},
        {"preset=cross", 0xa3be8967u},
        {"preset=square-not-2-round", 0xd3dea81fu},
        {"preset=pentagon-not-neighbour", 0x922c6ef8u},
        {"preset=hexagon-not-last-two", 0x1ae188a9u},
        {"v=4 centre=1 mid=1 rule=not-opposite colour=last-two moves=1e5", 0xc9740413u},
        {"v=7 rule=not-neighbour colour=target moves=1e5", 0xb621c331u},
        {"v=6 mid=1 rule=not-before-last colour=hits moves=1e5", 0xa351ba91u},
        {"v=4 mid=1 rule=not-opposite colour=target view=217.5,217.5,4 moves=1e5", 0x5ab8520u},
    };
    for (const char* settings :
         {"preset=triangle", "preset=pentagon-phi", "preset=hexagon-centre", "preset=carpet", "preset=cross",
          "preset=square-not-2-round", "preset=pentagon-not-neighbour", "preset=hexagon-not-last-two",
          "v=4 centre=1 mid=1 rule=not-opposite colour=last-two moves=1e5",
          "v=7 rule=not-neighbour colour=target moves=1e5", "v=6 mid=1 rule=not-before-last colour=hits moves=1e5",
          "v=4 mid=1 rule=not-opposite colour=target view=217.5,217.5,4 moves=1e5"}) {
        const Game g = read_settings(settings).game;
        static const RegionGrid no_region{};
        const Picture p = render(g, 1000, g.moves, no_region);
        std::uint32_t h = 2166136261u;
        for (const std::uint8_t c : p.pixels) h = (h ^ c) * 16777619u;
        const auto found = pictures.find(settings);
        EXPECT_TRUE(found != pictures.end() && found->second == h) << std::hex << "{\"" << settings << "\", 0x" << h << "u},";
    }
}

// Each target's letter stands out from the page's centre, 24 pixels along
// the larger of the two ways; a target at the centre has it below and right.
TEST(Targets, EachLetterStandsOutFromTheCentre) {
    const struct {
        point target, offset;
    } letters[] = {{{900, 550}, {24, 3}}, {{500, 100}, {0, -24}}, {{500, 500}, {24, 24}}, {{130, 600}, {-24, 6}}};
    std::string placed;
    for (const auto& l : letters)
        placed += (placed.empty() ? "pts=" : ";") + std::to_string(l.target.x) + "," + std::to_string(l.target.y);
    const Game game = read_settings(placed + " start=100,950").game;
    fresh_window();
    draw_setup(game);
    const TextLook look{3, 2};
    for (std::size_t i = 0; i < std::size(letters); ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        settextstyle(look.font, 0, look.size);
        const int x = letters[i].target.x + letters[i].offset.x - textwidth(letter.c_str()) / 2;
        const int y = letters[i].target.y + letters[i].offset.y - textheight(letter.c_str()) / 2;
        const gfx::Rect box = text_box(look, x, y, letter);
        EXPECT_TRUE(area(box, 0) == text_alone(box, look, x, y, letter)) << letter;
    }
}

// A view draws the edges, the targets and the region in the whole page's colours.
TEST(Targets, AViewDrawsInThePagesColours) {
    const auto colours = [](const std::string& text) {
        mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
        fresh_window();
        draw_setup(read_settings(text).game);
        std::vector<int> shown;
        for (int c = 0; c < 16; ++c)
            if (count_colour(c, 0, 0, 999, 999, 0) > 0) shown.push_back(c);
        return shown;
    };
    // The page's cyan, the edges' and letters' grey, the discs' white, the region's blue.
    const std::pair<std::string, std::vector<int>> games[] = {{"v=4 start=480,120", {3, 8, 15}},
                                                              {"v=5 rule=avoid-region start=300,700", {1, 3, 8, 15}}};
    for (const auto& [game, page] : games) {
        SCOPED_TRACE(game);
        EXPECT_EQ(colours(game), page);
        EXPECT_EQ(colours(game + " view=400,300,2"), page);
    }
}

// A target just off a view's edge shows the part of its marker that falls in it.
TEST(Targets, AMarkerJustOffAViewShowsItsEdge) {
    fresh_window();
    draw_setup(read_settings("pts=100,500/500,247/800,800 start=800,500 view=353,500,2").game);
    EXPECT_NE(pixel_at(0, 501, 0), 3) << "the left one's, 5 pixels off the view";
    EXPECT_NE(pixel_at(795, 0, 0), 3) << "the top one's";
}

// Contrast as the web's guidelines measure it, from the palette.
double luminance(int colour) {
    const gfx::Rgb c = gfx::palette[static_cast<std::size_t>(colour)];
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(int a, int b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Colours, AClassCanTellThemFromThePage) {
    constexpr int page = 3;
    const struct {
        const char* what;
        int colour;
        double at_least;
    } table[] = {
        {"the steps' marks", gfx::StepMarks::colour, 4.5}, {"target A", target_colour(0), 3},
        {"target B", target_colour(1), 3},                 {"target C", target_colour(2), 3},
        {"target D", target_colour(3), 3},                 {"target E", target_colour(4), 3},
        {"a pixel hit twice", hits_colour(2), 2},          {"a pixel hit 32 times", hits_colour(32), 4.5},
    };
    for (const auto& row : table) EXPECT_GE(contrast(row.colour, page), row.at_least) << row.what;
    for (int t = 0; t < max_targets; ++t) EXPECT_GE(contrast(target_colour(t), page), 3) << "target " << t;
    // By target: the first five targets all differ; by hits: each shade
    // darker than the one before, from one hit to the darkest.
    std::set<int> distinct;
    for (int t = 0; t < 5; ++t) distinct.insert(target_colour(t));
    EXPECT_EQ(distinct.size(), 5u);
    for (std::uint32_t hits = 1; hits < 32; hits *= 2)
        EXPECT_LT(luminance(hits_colour(2 * hits)), luminance(hits_colour(hits))) << hits << " hits and twice that";
    EXPECT_EQ(hits_colour(3), hits_colour(2));
    EXPECT_EQ(hits_colour(UINT32_MAX), hits_colour(64));
    // The N-point drawing's look keeps the drawing's own colours.
    const Game points = read_settings("preset=sierpinski_N").game;
    for (int t = 0; t < 5; ++t) EXPECT_EQ(colouring_of(points).colour(t, t, 5, 0), t + 4);
}

}  // namespace

namespace {

// The mover's rand() % n without a division: every target count, over
// twenty thousand draws each, with no rule to reject any.
TEST(Rules, TheDieIsRandModTheTargetCount) {
    // From 3 targets up to 25, for twelve vertices with their midpoints and the centre.
    for (int vertices = 3; vertices <= max_vertices; ++vertices)
        for (const char* extras : {"", " centre=1", " mid=1", " centre=1 mid=1"}) {
            const Game g = read_settings("v=" + std::to_string(vertices) + extras).game;
            const int n = static_cast<int>(targets(g).size());
            Mover mover(g, nullptr);
            // A second generator with the game's seed runs alongside the mover. They stay in step
            // only if the mover uses exactly one value per move; a single extra draw would shift
            // everything after it.
            GlibcRandom same(g.seed);
            point p = g.start;
            // With 7 targets, a value of 100 must pick target 100 % 7 = 2.
            for (int i = 0; i < 20000; ++i) ASSERT_EQ(mover.step(p), same.next() % n) << n;
        }
}

}  // namespace
