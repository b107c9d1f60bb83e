// The drawing interface's contract, against the scripted backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/picture.h"
#include "harness.h"

namespace {

void cyan_page() {
    setcolor(3);
    setbkcolor(3);
    cleardevice();
    setcolor(8);
}

// Every window opens with the default font at size 1, whatever style the
// last one ended with.
TEST(Text, AWindowOpensWithTheDefaultFontAtSize1) {
    const char* sample = "Wig = 42";
    fresh_window();
    settextstyle(0, 0, 1);
    const int height = textheight(sample), width = textwidth(sample);
    settextstyle(3, 0, 4);
    fresh_window();
    EXPECT_EQ(textheight(sample), height);
    EXPECT_EQ(textwidth(sample), width);
    settextstyle(0, 0, 2);
    EXPECT_NE(textheight(sample), height) << "the sizes differ, so that the default's is seen";
}

TEST(Text, CellsAreOpaqueAndKeepTheirHeight) {
    struct Cell {
        int font, size, width, height;
    };
    const Cell cells[] = {{3, 2, 12, 21}, {3, 3, 14, 24}, {3, 4, 19, 32},
                          {3, 5, 25, 42}, {5, 2, 12, 21}, {2, 10, 24, 36}};
    const char* sample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << " size " << c.size);
        fresh_window();
        setbkcolor(4);
        cleardevice();
        setbkcolor(3);
        setcolor(8);
        settextstyle(c.font, 0, c.size);
        EXPECT_EQ(textheight("X"), c.height);
        EXPECT_NEAR(textwidth(sample) / 52.0, c.width, c.width * 0.15);
        outtextxy(100, 100, "Hello");
        const int w = textwidth("Hello");
        // Every pixel of the cells is background or glyph; nothing outside changes.
        EXPECT_EQ(count_colour(4, 100, 100, 100 + w - 1, 100 + c.height - 1), 0);
        EXPECT_GT(count_colour(8, 100, 100, 100 + w - 1, 100 + c.height - 1), 0);
        EXPECT_EQ(count_colour(4, 99, 99, 100 + w, 100 + c.height), 2 * (w + 2) + 2 * c.height);
    }
}

TEST(Text, EachCounterValueCoversThePreviousOne) {
    const int styles[][2] = {{3, 3}, {5, 2}};
    for (const auto& style : styles) {
        fresh_window();
        cyan_page();
        settextstyle(style[0], 0, style[1]);
        char text[24];
        for (int i = 0; i <= 1000; ++i) {
            std::snprintf(text, sizeof text, "i = %d", i);
            outtextxy(100, 50, text);
        }
        const gfx::Page after_run = gfx::page(0);
        cyan_page();
        settextstyle(style[0], 0, style[1]);
        outtextxy(100, 50, "i = 1000");
        EXPECT_TRUE(after_run.pixels == gfx::page(0).pixels) << "font " << style[0];
    }
}

// Texts the screens redraw in place over one another without a blank string
// between: each must cover whatever of its family was there before.
TEST(Text, InPlaceRedrawsCoverEachOther) {
    const struct {
        TextLook look;
        std::vector<std::string> family;
    } families[] = {
        {{3, 3}, {"__", "1_", "12", "7_", "0_", "04", "10", "99", "11"}},   // the number field
        {{3, 3}, {"i = 0", "i = 9", "i = 10", "i = 99999", "i = 100000"}},  // counters only grow
        {{5, 2}, {"i = 0", "i = 9", "i = 10", "i = 199999", "i = 200000"}},
    };
    for (const auto& f : families) {
        const bool grows_only = f.family[0].rfind("i = ", 0) == 0;
        for (std::size_t a = 0; a < f.family.size(); ++a)
            for (std::size_t b = grows_only ? a : 0; b < f.family.size(); ++b) {
                fresh_window();
                cyan_page();
                settextstyle(f.look.font, 0, f.look.size);
                outtextxy(480, 600, f.family[a].c_str());
                outtextxy(480, 600, f.family[b].c_str());
                const gfx::Rect around{470, 590, 760, 640};
                EXPECT_TRUE(area(around) == text_alone(around, f.look, 480, 600, f.family[b]))
                    << "\"" << f.family[b] << "\" over \"" << f.family[a] << "\"";
            }
    }
}

TEST(Text, DeferredDrawingGivesTheSamePagesAsEagerDrawing) {
    auto draw = [](bool deferred) {
        fresh_window();
        gfx::set_deferred_text(deferred);
        cyan_page();
        settextstyle(3, 0, 3);
        char text[24];
        for (int i = 0; i < 300; ++i) {
            std::snprintf(text, sizeof text, "i = %d", i * 7);
            outtextxy(100 + (i % 3 == 0 ? 5 : 0), 50, text);
            putpixel(100 + i % 150, 50 + i % 30, i % 16);
            if (i % 50 == 0) line(90, 40, 300, 80);
            if (i % 77 == 0) setactivepage(1 - getactivepage());
        }
        const auto pages = std::make_pair(gfx::page(0).pixels, gfx::page(1).pixels);
        gfx::set_deferred_text(true);
        return pages;
    };
    EXPECT_TRUE(draw(true) == draw(false));
}

// Whatever comes between texts (other texts in other places, styles and
// colours, pixels, lines, discs, clears, page flips), keeping text pending
// shows exactly what drawing each at once shows, finer text included.
TEST(Text, PendingTextShowsWhatEagerTextShowsWhateverComesBetween) {
    const std::string long_text(70, 'W');
    const gfx::Rect shown_area{0, 0, 420, 140};
    std::vector<std::uint32_t> size_1(1000 * 1000), size_2(2000 * 2000);
    // Trial `trial` drawn from clean pages; what both pages show of the area.
    const auto draw = [&](bool deferred, int trial) {
        gfx::set_deferred_text(deferred);
        for (int p = 1; p >= 0; --p) {
            setactivepage(p);
            setvisualpage(p);
            cyan_page();
        }
        settextstyle(3, 0, 3);
        std::uint32_t seed = static_cast<std::uint32_t>(trial) * 2654435761u + 1;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>(seed >> 16) % n;
        };
        const int fonts[] = {0, 2, 3, 5};
        char text[24];
        for (int i = 0; i < 12; ++i) {
            // Now and then at the corner, cut off by the page's edges.
            const bool corner = next(6) == 0;
            const int x = corner ? -next(8) : 90 + next(4) * 3, y = corner ? -next(6) : 50 + next(3);
            switch (next(15)) {
                case 0: settextstyle(fonts[next(4)], 0, 1 + next(3)); break;
                case 1: setcolor(next(16)); break;
                case 2: setbkcolor(next(16)); break;
                case 3: putpixel(x + next(120), y + next(40), next(16)); break;
                case 4: line(x, y, x + next(200), y + next(50)); break;
                case 5: fillellipse(x + next(100), y + next(30), 1 + next(6), 1 + next(6)); break;
                case 6: cleardevice(); break;
                case 7: setactivepage(next(2)); break;
                case 8: setvisualpage(next(2)); break;
                case 9: outtextxy(x, y, long_text.c_str() + next(12)); break;  // 59 to 70 characters
                case 10: {
                    const bool keep_pending = next(2) == 0;  // drawn in both runs alike
                    gfx::set_deferred_text(deferred && keep_pending);
                    break;
                }
                default: {
                    // Counters too, kept as their numbers: values about to
                    // gain a digit, negative ones, going down, and another
                    // prefix.
                    const int bases[] = {0, 8, 98, 99998};
                    const int n = next(4) == 0 ? next(next(2) == 0 ? 10 : 100000) : bases[next(4)] + i + next(3) - 1;
                    const int cx = next(3) == 0 ? x : 100, cy = next(3) == 0 ? y : 50;
                    if (next(3) == 0) {
                        std::snprintf(text, sizeof text, "i = %d", n);
                        outtextxy(cx, cy, text);
                    } else {
                        outcounterxy(cx, cy, next(5) == 0 ? "n = " : "i = ", n);
                    }
                }
            }
        }
        std::vector<std::uint32_t> shown;
        shown.reserve(2 * 5 * 421 * 141);
        for (int p = 0; p < 2; ++p) {
            const gfx::Page& page = gfx::page(p);
            gfx::compose(page, shown_area, size_1.data(), 1000);
            gfx::compose_fine(page, shown_area, 2, size_2.data(), 2000);
            for (int y = shown_area.y0; y <= shown_area.y1; ++y)
                for (int x = shown_area.x0; x <= shown_area.x1; ++x) {
                    shown.push_back(size_1[y * 1000 + x]);
                    for (int k = 0; k < 4; ++k) shown.push_back(size_2[(y * 2 + k / 2) * 2000 + x * 2 + k % 2]);
                }
        }
        return shown;
    };
    fresh_window();
    gfx::keep_fine_text(2);
    int differing = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const bool same = draw(true, trial) == draw(false, trial);
        if (!same && ++differing <= 5) ADD_FAILURE() << "trial " << trial;
    }
    // Every style after every other in one place, the second text's cells
    // covering the first's, in the same colours and in others.
    const struct { int font, size; } styles[] = {{0, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {5, 2}};
    const std::pair<const char*, const char*> texts[] = {{"iiii", "WW"}, {"i = 9", "i = 10"}, {"ab", "abcdef"}};
    const auto pair_drawn = [&](bool deferred, int a, int b, int t, int colours) {
        const int x = 100, y = 50;
        gfx::set_deferred_text(deferred);
        cyan_page();
        settextstyle(styles[a].font, 0, styles[a].size);
        outtextxy(x, y, texts[t].first);
        settextstyle(styles[b].font, 0, styles[b].size);
        if (colours & 1) setcolor(1);
        if (colours & 2) setbkcolor(14);
        outtextxy(x, y + (colours == 3), texts[t].second);
        const gfx::Page& page = gfx::page(0);
        gfx::compose(page, shown_area, size_1.data(), 1000);
        std::vector<std::uint32_t> shown;
        for (int row = shown_area.y0; row <= shown_area.y1; ++row)
            shown.insert(shown.end(), &size_1[row * 1000], &size_1[row * 1000 + 421]);
        return shown;
    };
    setactivepage(0);
    setvisualpage(0);
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            for (int t = 0; t < 3; ++t)
                for (int colours = 0; colours < 4; ++colours)
                    if (pair_drawn(true, a, b, t, colours) != pair_drawn(false, a, b, t, colours) && ++differing <= 10)
                        ADD_FAILURE() << "style " << a << " then " << b << ", texts " << t << ", colours " << colours;
    gfx::set_deferred_text(true);
    EXPECT_EQ(differing, 0);
}

// A counter drawn again in one place keeps only its number while it stays
// pending: whatever its values (going up or down, gaining or losing a digit,
// negative) and whatever changes between the two (colours, style, page,
// place, prefix), both pages show what drawing each value as text shows.
// Texts of the length where keeping them stops are drawn alike too.
TEST(Text, CountersKeptAsNumbersShowWhatTheirTextsShow) {
    const int values[][2] = {{5, 0}, {9, 10}, {10, 9}, {99, 100}, {-1, 0}, {0, -1}, {99999, 100000}, {7, 7}, {3, 4}};
    const std::string same_text = "i = ";
    const auto draw = [&](bool deferred, const int(&v)[2], int change) {
        fresh_window();
        gfx::set_deferred_text(deferred);
        for (int p = 1; p >= 0; --p) {
            setactivepage(p);
            cyan_page();
        }
        settextstyle(3, 0, 3);
        outcounterxy(100, 50, "i = ", v[0]);
        int x = 100, y = 50;
        const char* prefix = "i = ";
        switch (change) {
            case 1: setcolor(1); break;
            case 2: setbkcolor(14); break;
            case 3: settextstyle(5, 0, 2); break;
            case 4: setactivepage(1); break;
            case 5: x += 3; break;
            case 6: y += 2; break;
            case 7: prefix = "n = "; break;
            case 8: prefix = same_text.c_str(); break;
            case 9: outtextxy(100, 50, std::string(63, 'i').c_str()); break;
            case 10: outtextxy(100, 50, std::string(64, 'i').c_str()); break;
            default: break;
        }
        outcounterxy(x, y, prefix, v[1]);
        const std::uint64_t hashes[] = {gfx::hash_page(gfx::page(0)), gfx::hash_page(gfx::page(1))};
        gfx::set_deferred_text(true);
        return std::vector<std::uint64_t>(std::begin(hashes), std::end(hashes));
    };
    for (const auto& v : values)
        for (int change = 0; change <= 10; ++change)
            EXPECT_EQ(draw(true, v, change), draw(false, v, change))
                << v[0] << " then " << v[1] << ", change " << change;
}

// A style the table lacks draws with the table style of its face whose cell
// height is nearest; codes without a glyph are blank cells of a space's width.
TEST(Fonts, EachStyleDrawsWithTheNearestTableStyleOfItsFace) {
    gfx::FontSet fonts;
    const struct {
        gfx::TextStyle asked, drawn;
    } cases[] = {
        {{3, 2}, {3, 2}},  {{3, 3}, {3, 3}}, {{3, 4}, {3, 4}}, {{3, 5}, {3, 5}},  {{5, 2}, {5, 2}},  {{2, 10}, {2, 10}},
        {{1, 3}, {3, 3}},  {{4, 4}, {3, 4}}, {{6, 3}, {3, 3}}, {{3, 1}, {3, 2}},  {{3, 0}, {3, 2}},  {{3, 10}, {3, 5}},
        {{3, 12}, {3, 5}}, {{5, 3}, {5, 2}}, {{5, 9}, {5, 2}}, {{0, 1}, {2, 10}}, {{2, 3}, {2, 10}}, {{10, 4}, {3, 4}},
    };
    for (const auto& c : cases) {
        const auto asked = [&] { return testing::Message() << c.asked.font << ", " << c.asked.size; };
        EXPECT_EQ(fonts.glyphs(c.asked), fonts.glyphs(c.drawn)) << asked();
        EXPECT_EQ(fonts.advances(c.asked), fonts.advances(c.drawn)) << asked();
        const std::int16_t* advances = fonts.advances(c.asked);
        for (const int code : {1, 31, 127, 200, 255})
            EXPECT_EQ(advances[code], advances[static_cast<unsigned char>(' ')]) << asked() << ": " << code;
    }
}

TEST(Moves, HalfwayTruncatesEachCoordinateTowardsZero) {
    const struct {
        point from, to, expected;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 1}, {0, 0}},  // odd sums round down
        {{3, 5}, {0, 0}, {1, 2}},
        {{100, 100}, {851, 151}, {475, 125}},
        {{-3, -5}, {0, 0}, {-1, -2}},  // towards zero, not down
        {{-101, -101}, {150, 150}, {24, 24}},
        {{-301, -1}, {150, 0}, {-75, 0}},  // left of and above the vertex: -151 / 2 and -1 / 2
        {{999, 999}, {150, 150}, {574, 574}},
        {{2, 997}, {850, 850}, {426, 923}},
    };
    for (const auto& c : cases) {
        const point got = halfway(c.from, c.to);
        EXPECT_EQ(got.x, c.expected.x) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_EQ(got.y, c.expected.y) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

// Every platform draws the same pictures: rand() gives the GNU C library's
// sequence (the web build brings its own). Seed 0 counts as 1.
TEST(Random, TheSequenceIsTheGnuCLibrarysOwn) {
    const struct {
        unsigned seed;
        int first[3];
        std::uint32_t hash;  // FNV-1a over the first 100,000 values
    } cases[] = {
        {1, {1804289383, 846930886, 1681692777}, 171593233u},
        {7, {1045618677, 1863967299, 1272579899}, 2638495692u},
        {0, {1804289383, 846930886, 1681692777}, 171593233u},
    };
    for (const auto& c : cases) {
        std::srand(c.seed);
        std::uint32_t hash = 2166136261u;
        for (int i = 0; i < 100000; ++i) {
            const int v = std::rand();
            if (i < 3) {
                EXPECT_EQ(v, c.first[i]) << "seed " << c.seed << ", value " << i;
            }
            hash = (hash ^ static_cast<std::uint32_t>(v)) * 16777619u;
        }
        EXPECT_EQ(hash, c.hash) << "seed " << c.seed;
    }
}

TEST(Shapes, ClippedFilledAndErased) {
    fresh_window();
    cyan_page();
    putpixel(-1, 5, 4);
    putpixel(1000, 0, 4);
    putpixel(5, 1000, 4);
    line(-50, 500, 1050, 500);
    EXPECT_EQ(count_colour(4, 0, 0, 999, 999), 0);
    EXPECT_EQ(count_colour(8, 0, 500, 999, 500), 1000);

    setcolor(8);
    fillellipse(200, 200, 5, 5);
    EXPECT_EQ(pixel_at(200, 200), 15);
    EXPECT_EQ(pixel_at(203, 200), 15);
    EXPECT_EQ(pixel_at(205, 200), 8);
    EXPECT_EQ(pixel_at(200, 195), 8);
    EXPECT_EQ(pixel_at(206, 200), 3);
    EXPECT_EQ(pixel_at(205, 205), 3);
    fillellipse(998, 998, 5, 5);  // partly off the page

    rectangle(330, 280, 550, 345);
    EXPECT_EQ(count_colour(8, 330, 280, 550, 345), 2 * 221 + 2 * 64);
    setcolor(3);
    rectangle(330, 280, 550, 345);
    EXPECT_EQ(count_colour(8, 330, 280, 550, 345), 0);
}

TEST(Pages, FirstActivationUsesTheBackgroundOfThatMomentAndPagesKeepContents) {
    fresh_window();
    EXPECT_EQ(pixel_at(10, 10, 0), 0);
    putpixel(10, 10, 5);
    setbkcolor(4);
    setactivepage(1);
    EXPECT_EQ(pixel_at(10, 10, 1), 4);
    putpixel(20, 20, 6);
    setbkcolor(2);
    setactivepage(0);
    setactivepage(1);
    EXPECT_EQ(pixel_at(10, 10, 1), 4);  // not refilled on a later activation
    EXPECT_EQ(pixel_at(20, 20, 1), 6);
    EXPECT_EQ(pixel_at(10, 10, 0), 5);
    setvisualpage(1);
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_EQ(pixel_at(20, 20), 6);
    // Shown or read first, a page also starts in the background of that moment.
    for (const bool shown_first : {true, false}) {
        fresh_window();
        setbkcolor(4);
        if (shown_first) setvisualpage(1);
        EXPECT_EQ(gfx::page(1).pixels.size(), 1000u * 1000u);
        EXPECT_EQ(pixel_at(500, 500, 1), 4) << (shown_first ? "shown first" : "read first");
    }
}

TEST(Mouse, OnePressRecord) {
    using gfx::Button;
    struct Case {
        const char* name;
        void (*script)(gfx::ScriptedBackend&);
        std::vector<bool> reports;
    };
    const Case cases[] = {
        {"left press reported once", [](gfx::ScriptedBackend& s) { s.press(5, 5); }, {true, false}},
        {"right press recorded", [](gfx::ScriptedBackend& s) { s.press(5, 5, Button::right); }, {true, false}},
        {"middle press ignored", [](gfx::ScriptedBackend& s) { s.press(5, 5, Button::middle); }, {false, false}},
        {"presses between two calls reported once",
         [](gfx::ScriptedBackend& s) { s.press(1, 1).press(2, 2, Button::right).same_step(); },
         {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& script = fresh_window();
        c.script(script);
        script.idle(5);
        std::vector<bool> reports;
        for (std::size_t i = 0; i < c.reports.size(); ++i) reports.push_back(mousedown());
        EXPECT_EQ(reports, c.reports);
    }
}

TEST(Mouse, ClearmouseForgetsRecordedPressesButNotQueuedOnes) {
    auto& script = fresh_window();
    script.press(300, 400).idle(1);
    delay(1);  // processes the press
    clearmouse();
    EXPECT_FALSE(mousedown());
    // The pointer keeps its last known position.
    EXPECT_EQ(mousecurrentx(), 300);
    EXPECT_EQ(mousecurrenty(), 400);

    script.press(10, 20).idle(3);
    clearmouse();  // the press is still waiting in the queue
    EXPECT_TRUE(mousedown());
}

// Each call of the program takes pointer moves or presses, not both: a press
// that came after a move (a tap, or a jump and a press) waits for the next
// call, and so does a move after a press, whether the two arrive in one poll
// or in two polls of one delay. The program sees the pointer get there first,
// as with a hand on a mouse.
TEST(Mouse, APressAfterAMoveWaitsForTheNextCall) {
    auto& script = fresh_window();
    script.move(100, 200).press(100, 200).same_step().idle(1).move(300, 400).idle(3);
    delay(1);
    EXPECT_EQ(mousecurrentx(), 100);
    clearmouse();  // forgets only the presses taken
    // This delay's first poll takes the press without waiting; the move comes
    // in its second poll.
    delay(1);
    EXPECT_EQ(mousecurrentx(), 100) << "a move taken after a press in one delay";
    EXPECT_TRUE(mousedown());
    EXPECT_EQ(mousecurrentx(), 300);
    EXPECT_FALSE(mousedown());

    // What was held back is taken at once, without a wait.
    auto& quick = fresh_window();
    quick.move(10, 10).press(10, 10).same_step().idle(3);
    EXPECT_FALSE(mousedown());
    const std::uint64_t before = quick.now_ms();
    EXPECT_TRUE(mousedown());
    EXPECT_EQ(quick.now_ms(), before);

    // What comes while events are held back waits behind them, in order.
    auto& order = fresh_window();
    order.move(10, 10).press(10, 10).same_step().move(20, 20).move(30, 30).idle(3);
    EXPECT_FALSE(mousedown());
    delay(1);
    EXPECT_EQ(mousecurrentx(), 10);
    EXPECT_TRUE(mousedown());
    EXPECT_EQ(mousecurrentx(), 30);
}

// Presses that come faster than the screens take them are coalesced: of a
// burst of 50 clicks only the last three reach the program, each where it
// was made; the keys typed among them all stay, and a close behind them all
// ends the program at the first call.
TEST(Mouse, ABurstOfClicksIsCoalescedAndACloseBehindItEndsAtOnce) {
    auto& script = fresh_window();
    script.idle(1);
    for (int i = 0; i < 50; ++i) {
        script.move(i, 7).same_step().press(i, 7).same_step();
        if (i % 10 == 0) script.key('a' + i / 10).same_step();
    }
    script.idle(20);
    std::vector<int> pressed_at;
    delay(1);
    for (int call = 0; call < 8; ++call)
        if (mousedown()) pressed_at.push_back(mousecurrentx());
    EXPECT_EQ(pressed_at, (std::vector<int>{47, 48, 49}));
    std::string keys;
    for (int k = 0; k < 5; ++k) keys += static_cast<char>(getch());
    EXPECT_EQ(keys, "abcde");

    // Four clicks at once: the oldest goes, and each kept press comes in the
    // call after its move, where it was made.
    auto& four = fresh_window();
    four.idle(1);
    for (int i = 0; i < 4; ++i) four.move(i, 7).same_step().press(i, 7).same_step();
    four.idle(8);
    std::vector<std::pair<int, bool>> calls;
    delay(1);
    for (int call = 0; call < 7; ++call) {
        const bool pressed = mousedown();
        calls.emplace_back(mousecurrentx(), pressed);
    }
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{
                         {1, false}, {1, true}, {2, false}, {2, true}, {3, false}, {3, true}, {3, false}}));

    auto& closing = fresh_window();
    closing.move(1, 1).press(1, 1).same_step().move(2, 2).same_step().press(2, 2).same_step().close().same_step();
    closing.idle(3);
    EXPECT_THROW(mousedown(), gfx::ScriptEnded);
}

// How long each call waits. A poll after two calls that brought no event,
// with nothing drawn before either, waits for the next event (the screen is
// idle); one sooner after an event, or after drawing, does not, nor getch's
// first look then; a delay waits its time. getch then waits for an event at
// each look until a key comes.
TEST(Timing, EachCallWaitsWhatItsPlaceInTheSessionGives) {
    auto& script = fresh_window();
    script.idle(3).move(5, 5).idle(3);
    script.idle(4).key('a');
    script.move(9, 9).idle(3).key('b').idle(1);
    constexpr int event = gfx::Backend::until_an_event;
    const struct {
        const char* call;
        std::function<void()> make;
        int last_wait_ms;  // what the call's last look asked for
        std::uint64_t clock_ms;
    } calls[] = {
        {"a first poll", [] { mousedown(); }, 0, 0},
        {"a poll after one quiet call", [] { mousedown(); }, 0, 0},
        {"a poll after two", [] { mousedown(); }, event, 20},
        {"a poll at rest, brought a move", [] { mousedown(); }, event, 20},
        {"a poll after a move", [] { mousedown(); }, 0, 0},
        {"a poll one quiet call after it", [] { mousedown(); }, 0, 0},
        {"delay(0) two quiet calls after it", [] { delay(0); }, event, 20},
        {"a poll at rest", [] { mousedown(); }, event, 20},
        {"a poll right after drawing",
         [] {
             putpixel(1, 1, 4);
             mousedown();
         },
         0, 0},
        {"a poll one quiet call after it", [] { mousedown(); }, 0, 0},
        {"a poll two quiet calls after it", [] { mousedown(); }, event, 20},
        {"getch at rest, brought a key", [] { EXPECT_EQ(getch(), 'a'); }, event, 20},
        {"getch after a key, its key five looks on", [] { EXPECT_EQ(getch(), 'b'); }, event, 2 * 20},
        {"delay(30) at rest waits its time, not for an event", [] { delay(30); }, 30, 30},
    };
    for (const auto& c : calls) {
        const std::uint64_t before = script.now_ms();
        c.make();
        EXPECT_EQ(script.last_wait_ms, c.last_wait_ms) << c.call;
        EXPECT_EQ(script.now_ms() - before, c.clock_ms) << c.call;
    }
}

// A delay whose first poll brought a move and which then polled again until
// its time was up was no idle call: the poll after it does not wait for an
// event (a pointer resting on a button gets its frame lit at once).
TEST(Timing, ACallWithAnEventInAnyOfItsPollsIsNoIdleOne) {
    auto& script = fresh_window();
    script.events_end_waits = true;
    script.idle(1).move(5, 5).idle(3);
    mousedown();
    delay(5);
    EXPECT_EQ(script.now_ms(), 5u) << "the delay polled again after its move";
    mousedown();
    EXPECT_EQ(script.last_wait_ms, 0);
}

// In a window frames come at most every 16 ms: what is drawn sooner waits
// for its frame, which comes even when the call waiting for it ends just
// then. A cleared visible page (a new screen) and a page flip are shown at
// once; clearing the hidden page is no reason to.
TEST(Timing, FramesComeAtTheirPaceAndNewScreensAtOnce) {
    auto& script = fresh_window();
    script.paced_runs = true;
    script.idle(20);
    std::vector<std::uint64_t> shown;
    script.on_present = [&](const gfx::Page&) { shown.push_back(script.now_ms()); };
    const auto shown_since = [&](std::size_t before) { return shown.size() > before ? shown.back() : 0; };
    putpixel(1, 1, 4);
    delay(1);
    ASSERT_FALSE(shown.empty());
    const std::uint64_t first = shown.back();
    std::size_t before = shown.size();
    putpixel(2, 2, 4);
    delay(static_cast<int>(first + 16 - script.now_ms()));
    EXPECT_EQ(shown_since(before), first + 16) << "the frame due as the delay ends";
    before = shown.size();
    setactivepage(1);
    cleardevice();
    setactivepage(0);
    putpixel(3, 3, 4);
    delay(1);
    EXPECT_EQ(shown.size(), before) << "a frame sooner than 16 ms after the last, for a clear of the hidden page";
    cleardevice();
    const std::uint64_t cleared = script.now_ms();
    delay(1);
    EXPECT_EQ(shown_since(before), cleared) << "the visible page cleared";
    before = shown.size();
    setvisualpage(1);
    EXPECT_EQ(shown_since(before), script.now_ms()) << "a page flip";
}

// A frame after a frame's share of work since the window last had its turn
// (a screen drawn anew, say) is shown after the window has had one more: a
// page's browser is not held up by that work and the frame's together. A
// frame soon after a wait is shown without one, and the page the window
// already shows is shown again at its frame, not at once.
TEST(Timing, AFrameAfterLongWorkComesAfterTheWindowsTurn) {
    auto& script = fresh_window();
    script.paced_runs = true;
    script.idle(20);
    std::vector<std::size_t> turns_before;  // turns given before each frame
    script.on_present = [&](const gfx::Page&) { turns_before.push_back(script.turns_given); };
    const auto work = [&](int ms) {
        script.ms_per_clock_read = ms;
        script.now_ms();
        script.ms_per_clock_read = 0;
    };
    for (const int ms : {0, gfx::frame_moves_ms - 1, gfx::frame_moves_ms, 40}) {
        SCOPED_TRACE(testing::Message() << ms << " ms of work");
        mousedown();
        const std::size_t turns = script.turns_given, frames = turns_before.size();
        cleardevice();  // a new screen, shown at the next poll
        putpixel(1, 1, 4);
        work(ms);
        mousedown();
        ASSERT_EQ(turns_before.size(), frames + 1);
        EXPECT_EQ(turns_before.back(), ms >= gfx::frame_moves_ms ? turns + 1 : turns);
    }
    mousedown();
    const std::size_t frames = turns_before.size();
    putpixel(2, 2, 4);
    setvisualpage(0);
    EXPECT_EQ(turns_before.size(), frames) << "the page shown, shown again at once";
    delay(20);
    EXPECT_EQ(turns_before.size(), frames + 1) << "and at its frame";
}

TEST(Mouse, PositionComesFromMovesAndPressesAndReadingItProcessesNothing) {
    auto& script = fresh_window();
    script.move(12, 34).press(56, 78).idle(2);
    EXPECT_EQ(mousecurrentx(), 0);  // a window opens with the pointer at (0, 0)
    EXPECT_EQ(mousecurrenty(), 0);
    const auto calls = script.event_calls;
    EXPECT_EQ(mousecurrentx(), 0);
    EXPECT_EQ(script.event_calls, calls);
    delay(1);
    EXPECT_EQ(mousecurrentx(), 12);
    EXPECT_EQ(mousecurrenty(), 34);
    EXPECT_TRUE(mousedown());
    EXPECT_EQ(mousecurrentx(), 56);
    EXPECT_EQ(mousecurrenty(), 78);
}

TEST(Keys, QueueKeepsTheNewest255) {
    auto& script = fresh_window();
    for (int i = 0; i < 300; ++i) script.key(i % 256);
    script.idle(255);
    for (int i = 0; i < 300; ++i) delay(1);
    for (int i = 45; i < 300; ++i) ASSERT_EQ(getch(), i % 256);
    EXPECT_THROW(getch(), gfx::ScriptEnded);  // nothing left: waits until the window closes
}

TEST(Time, DelayWaitsAtLeastItsTimeAndProcessesEvents) {
    auto& script = fresh_window();
    script.press(1, 1).idle(1);
    const auto before = gfx::backend()->now_ms();
    delay(1300);
    EXPECT_GE(gfx::backend()->now_ms() - before, 1300u);
    EXPECT_TRUE(mousedown());
}

TEST(Window, ShowsARunsProgressWithoutProcessingEvents) {
    // A window shows every frame of the build-up; headless, nothing shows
    // until the run has ended.
    for (const bool paced : {true, false}) {
        auto& script = fresh_window();
        script.paced_runs = paced;
        script.hash_frames = true;
        script.idle(3);
        const auto calls = script.event_calls;
        const auto frames = script.presents;
        gfx::run_begin();
        for (int i = 0; i < 100000; ++i) {
            putpixel(i % 1000, i / 1000, 8);
            if (i % 1000 == 0) gfx::run_progress(i);
        }
        gfx::run_end();
        EXPECT_EQ(script.event_calls, calls) << paced;
        EXPECT_EQ(script.presents, frames + (paced ? 100 : 0)) << paced;
        delay(1);
        EXPECT_EQ(script.frame_hashes.back(), gfx::hash_page(gfx::page(0))) << "the run shown once it ended";
        // A page whose pixels did not change is not presented again.
        const auto shown = script.presents;
        delay(1);
        putpixel(0, 0, 8);
        delay(1);
        EXPECT_EQ(script.presents, shown) << paced;
    }
}

}  // namespace
