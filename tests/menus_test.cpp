// The main menu, the chooser and the screen driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "app/program.h"
#include "gfx/graphics.h"
#include "harness.h"
#include "process_figures.h"
#include "screens/screens.h"

namespace {

struct Frame {
    const char* name;
    int left, top;
};
const Frame menu_frames[] = {
    {"+ Start", 330, 280}, {"+ What is this?!", 330, 355}, {"+ Credits", 330, 430}, {"+ Quit", 330, 505}};

// The frames whose top edge is lit, on the visible page or a presented one.
std::string lit_menu_frames(const gfx::Page* shown = nullptr) {
    std::string lit;
    for (const Frame& f : menu_frames) {
        const int x = f.left + 110, colour = shown ? shown->pixels[static_cast<std::size_t>(f.top) * shown->width + x]
                                                   : pixel_at(x, f.top);
        if (colour == 8) lit += std::string(lit.empty() ? "" : ",") + f.name;
    }
    return lit;
}

TEST(Menu, EachButtonHandsOverToItsTarget) {
    const struct {
        int x, y;
        Screen target;
    } cases[] = {{400, 310, Screen::start},
                 {400, 350, Screen::start},
                 {400, 390, Screen::what},
                 {400, 460, Screen::credits},
                 {540, 560, Screen::quit}};
    for (const auto& c : cases) {
        auto& script = fresh_window();
        script.click(c.x, c.y);
        EXPECT_EQ(menu(), c.target) << c.x << "," << c.y;
    }
}

TEST(Menu, HoverLightsTheFrameOfTheZoneUnderThePointer) {
    const struct {
        int x, y;
        const char* lit;
    } cases[] = {
        {400, 350, "+ Start"},  // below the frame, still in the zone
        {400, 355, ""},         // the zones' shared edge belongs to neither
        {330, 300, ""},         // on the left edge: outside
        {549, 300, "+ Start"},   {400, 380, "+ What is this?!"},
        {400, 460, "+ Credits"}, {400, 530, "+ Quit"},
        {400, 500, ""},          {600, 300, ""},
    };
    for (const auto& c : cases) {
        auto& script = fresh_window();
        std::string lit = "not checked";
        script.move(c.x, c.y).idle(4).then([&] { lit = lit_menu_frames(); });
        EXPECT_THROW(menu(), gfx::ScriptEnded);
        EXPECT_EQ(lit, c.lit) << c.x << "," << c.y;
    }
}

TEST(Menu, MovingStraightIntoTheNextZoneSwapsTheLitFrame) {
    auto& script = fresh_window();
    std::string before, after;
    script.move(400, 310).idle(3).then([&] { before = lit_menu_frames(); });
    script.move(400, 380).idle(3).then([&] { after = lit_menu_frames(); });
    EXPECT_THROW(menu(), gfx::ScriptEnded);
    EXPECT_EQ(before, "+ Start");
    EXPECT_EQ(after, "+ What is this?!");
}

// The menu waits for the next event only once the frame under the pointer is
// shown: from one button to another, in both directions, and onto one from
// outside every button.
TEST(Menu, WhatThePointerLightsIsShownBeforeTheMenuWaitsForAnEvent) {
    const struct {
        point from, to;
        const char* lit;
    } cases[] = {
        {{400, 530}, {400, 310}, "+ Start"},
        {{400, 310}, {400, 530}, "+ Quit"},
        {{100, 100}, {400, 460}, "+ Credits"},
        {{400, 380}, {100, 100}, ""},
    };
    for (const auto& c : cases) {
        auto& script = fresh_window();
        std::string shown = "nothing shown", at_first_wait = "no wait for an event";
        script.on_present = [&](const gfx::Page& page) { shown = lit_menu_frames(&page); };
        script.move(c.from.x, c.from.y).idle(8).move(c.to.x, c.to.y);
        for (int step = 0; step < 12; ++step)
            script.then([&] {
                if (script.last_wait_ms == gfx::Backend::until_an_event && at_first_wait == "no wait for an event")
                    at_first_wait = shown;
            });
        EXPECT_THROW(menu(), gfx::ScriptEnded);
        EXPECT_EQ(at_first_wait, c.lit) << c.to.x << "," << c.to.y;
    }
}

// Every drawing of the screen table opens from the middle of its zone, and
// "<- Back" returns to the menu.
TEST(Chooser, EachButtonHandsOverToItsTarget) {
    std::vector<std::tuple<int, int, Screen>> cases = {{120, 885, Screen::menu}};
    for (const ScreenRow& row : screen_table)
        if (const auto& c = row.chooser)
            cases.emplace_back((c->left + c->right) / 2, (c->top + c->bottom) / 2, row.screen);
    for (const auto& [x, y, target] : cases) {
        auto& script = fresh_window();
        script.click(x, y);
        EXPECT_EQ(start(), target) << x << "," << y;
    }
}

TEST(Chooser, APressWithAStillPointerOpensTheDrawing) {
    auto& script = fresh_window();
    bool lit = false;
    script.move(200, 510).idle(30).then([&] { lit = pixel_at(300, 480) == 8; }).idle(30).press(200, 510);
    EXPECT_EQ(start(), screen_named("square_1"));
    EXPECT_TRUE(lit);
}

// A move onto a menu button and a press there that arrive together count for
// that button, whichever it is: presses are forgotten only after the last zone.
TEST(Menu, AMoveAndAPressArrivingTogetherCountForTheButtonReached) {
    for (const auto& [x, y, target] : {std::tuple{400, 310, Screen::start},
                                       {400, 390, Screen::what},
                                       {400, 460, Screen::credits},
                                       {400, 530, Screen::quit}}) {
        auto& script = fresh_window();
        script.idle(2).move(x, y).press(x, y).same_step().idle(3);
        EXPECT_EQ(menu(), target) << x << "," << y;
    }
}

// A tap (a move and a press arriving together, as from a touch screen, a pen
// or a remote desktop) counts where it is made, wherever the pointer rested
// before: on no button, on a button, or on a later button. (Onto an earlier
// button, the pass that finds it may begin by forgetting presses.)
TEST(Buttons, ATapCountsWhereItIsMade) {
    const struct {
        const char* what;
        Screen (*screen)();
        point rest, tap;
        std::optional<Screen> after;  // none: nothing is handed over
    } cases[] = {
        {"chooser, from no button onto one", start, {500, 100}, {200, 510}, screen_named("square_1")},
        {"chooser, from a button onto none", start, {200, 510}, {500, 100}, std::nullopt},
        {"chooser, from a button onto a later one", start, {200, 210}, {700, 510}, screen_named("pentagon_2")},
        {"menu, from no button onto one", menu, {900, 900}, {400, 460}, Screen::credits},
        {"menu, from a button onto none", menu, {400, 310}, {900, 900}, std::nullopt},
        {"menu, from a button onto a later one", menu, {400, 310}, {400, 460}, Screen::credits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& script = fresh_window();
        script.move(c.rest.x, c.rest.y).idle(5).move(c.tap.x, c.tap.y).press(c.tap.x, c.tap.y).same_step().idle(5);
        if (c.after) {
            try {
                EXPECT_EQ(c.screen(), *c.after);
            } catch (const gfx::ScriptEnded&) {
                ADD_FAILURE() << "the tap was lost";
            }
        } else {
            EXPECT_THROW(c.screen(), gfx::ScriptEnded) << "a tap on no button handed over";
        }
    }
}

TEST(Chooser, APressOutsideIsNotRememberedForALaterZone) {
    // On both button screens: a press on no button, then the pointer onto one.
    const struct {
        Screen (*screen)();
        point outside, button;
    } cases[] = {{start, {500, 100}, {200, 210}}, {menu, {900, 900}, {400, 310}}};
    for (const auto& c : cases) {
        auto& script = fresh_window();
        script.press(c.outside.x, c.outside.y).idle(3).move(c.button.x, c.button.y).idle(10);
        EXPECT_THROW(c.screen(), gfx::ScriptEnded);
    }
}

// Every text of both button screens where the layout puts it, in its
// style: the page there is the text drawn alone.
TEST(Pages, EveryMenuAndChooserTextInPlaceAndStyle) {
    struct Text {
        int x, y;
        TextLook look;
        const char* text;
    };
    const Text menu_texts[] = {{340, 200, {3, 5}, "Chaos Game"},
                               {350, 300, {3, 3}, "+ Start"},
                               {350, 375, {3, 3}, "+ What is this?!"},
                               {350, 450, {3, 3}, "+ Credits"},
                               {350, 525, {3, 3}, "+ Quit"}};
    // The labels where the layout puts them, and every drawing's where its
    // row puts it.
    std::vector<Text> chooser_texts = {{100, 870, {3, 2}, "<- Back"}};
    for (const LaidOutDrawing& d : laid_out_drawings)
        chooser_texts.push_back({d.place.label_x, d.place.label_y, {d.place.font, 2}, d.title});
    for (const ScreenRow* row : drawing_rows())
        chooser_texts.push_back({row->chooser->label_x, row->chooser->label_y, {row->chooser->font, 2}, row->title});
    const auto check = [](const auto& texts, const std::function<Screen()>& screen) {
        auto& script = fresh_window();
        // The menu's and chooser's own style first, so that a screen that
        // forgets to set its style shows it.
        settextstyle(2, 0, 10);
        script.move(5, 5).idle(2);
        EXPECT_THROW(screen(), gfx::ScriptEnded);
        for (const Text& t : texts) {
            const gfx::Rect box = text_box(t.look, t.x, t.y, t.text);
            EXPECT_EQ(area(box), text_alone(box, t.look, t.x, t.y, t.text)) << t.text;
        }
    };
    check(menu_texts, menu);
    check(chooser_texts, start);
}

TEST(Chooser, DrawsEveryCaptionAndLeavesTheScriptStyle) {
    auto& script = fresh_window();
    DrawRecorder recorder;
    script.click(120, 885);
    EXPECT_EQ(start(), Screen::menu);
    EXPECT_EQ(recorder.last_text_at(600, 650), "Yo, I heard you like fractals");
    const auto labels =
        std::count_if(screen_table.begin(), screen_table.end(), [](auto& row) { return !!row.chooser; });
    EXPECT_EQ(recorder.texts.size(), static_cast<std::size_t>(labels) + 1) << "each drawing's label and \"<- Back\"";
    const int width_now = textwidth("Yo, I heard you like fractals");
    settextstyle(5, 0, 2);
    EXPECT_EQ(textwidth("Yo, I heard you like fractals"), width_now);
    settextstyle(3, 0, 2);
    EXPECT_NE(textwidth("Yo, I heard you like fractals"), width_now);
}

// The first drawings of the table in the places the layout gives them, in
// order; and room below them for more, each place inside the window, its
// label inside its zone, clear of every other zone and of "<- Back".
TEST(Chooser, TheDrawingsInTheirPlacesAndRoomForMore) {
    const std::vector<const ScreenRow*> rows = drawing_rows();
    ASSERT_GE(rows.size(), std::size(laid_out_drawings));
    for (std::size_t i = 0; i < std::size(laid_out_drawings); ++i) {
        const LaidOutDrawing& d = laid_out_drawings[i];
        SCOPED_TRACE(d.name);
        EXPECT_STREQ(rows[i]->name, d.name);
        EXPECT_STREQ(rows[i]->title, d.title);
        EXPECT_EQ(rows[i]->chooser, d.place);
        EXPECT_EQ(chooser_place(static_cast<int>(i), d.place.font), d.place);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->chooser, chooser_place(static_cast<int>(i), rows[i]->chooser->font)) << rows[i]->name;

    // Then a row of two below the grid, above "<- Back", and no more.
    const ChooserPlace places_below[] = {{100, 800, 3, 80, 780, 440, 850}, {600, 800, 3, 580, 780, 940, 850}};
    const int room = chooser_room();
    EXPECT_EQ(room, static_cast<int>(std::size(laid_out_drawings) + std::size(places_below)));
    for (std::size_t j = 0; j < std::size(places_below); ++j)
        EXPECT_EQ(chooser_place(static_cast<int>(std::size(laid_out_drawings) + j), 3), places_below[j]);
    const auto overlap = [](const ChooserPlace& a, const ChooserPlace& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (int i = 0; i < room; ++i) {
        const ChooserPlace p = chooser_place(i, 3);
        SCOPED_TRACE(testing::Message() << "place " << i << " (" << p.label_x << ", " << p.label_y << ")");
        EXPECT_TRUE(p.left >= 0 && p.top >= 0 && p.right <= 1000 && p.bottom <= 1000) << "outside the window";
        EXPECT_TRUE(p.left < p.label_x && p.label_x < p.right && p.top < p.label_y && p.label_y < p.bottom)
            << "the label's corner outside its zone";
        EXPECT_FALSE(overlap(p, chooser_back)) << "over \"<- Back\"";
        for (int j = 0; j < i; ++j) EXPECT_FALSE(overlap(p, chooser_place(j, 3))) << "over place " << j;
    }
}

// The buttons of both screens as laid out: open zones, frames, targets.
struct Button {
    const char* name;
    int left, top, right, bottom;  // zone: left < x < right, top < y < bottom
    int frame_left, frame_top, frame_right, frame_bottom;
    Screen target;
    bool inside(point p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
    // All four sides lit, each where the frame puts it.
    bool frame_lit() const {
        const int mid_x = (frame_left + frame_right) / 2, mid_y = (frame_top + frame_bottom) / 2;
        return pixel_at(mid_x, frame_top) == 8 && pixel_at(mid_x, frame_bottom) == 8 &&
               pixel_at(frame_left, mid_y) == 8 && pixel_at(frame_right, mid_y) == 8;
    }
};

const Button menu_buttons[] = {
    {"+ Start", 330, 280, 550, 355, 330, 280, 550, 345, Screen::start},
    {"+ What is this?!", 330, 355, 550, 420, 330, 355, 550, 420, Screen::what},
    {"+ Credits", 330, 430, 550, 495, 330, 430, 550, 495, Screen::credits},
    {"+ Quit", 330, 505, 550, 570, 330, 505, 550, 570, Screen::quit},
};

// The chooser's buttons where the layout puts them, then "<- Back".
std::vector<Button> chooser_buttons() {
    std::vector<Button> buttons;
    const auto button = [](const char* name, const ChooserPlace& c, Screen target) {
        return Button{name, c.left, c.top, c.right, c.bottom, c.left, c.top, c.right, c.bottom, target};
    };
    for (const LaidOutDrawing& d : laid_out_drawings) buttons.push_back(button(d.title, d.place, screen_named(d.name)));
    buttons.push_back({"<- Back", 85, 860, 180, 910, 85, 860, 180, 910, Screen::menu});
    return buttons;
}

struct Probe {
    point at;
    const char* where;
};

// Just inside each edge of the zone, and on each edge.
std::vector<Probe> edge_probes(const Button& b) {
    const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    return {{{b.left + 1, my}, "inside left"},     {{b.left, my}, "on left"},       {{b.right - 1, my}, "inside right"},
            {{b.right, my}, "on right"},           {{mx, b.top + 1}, "inside top"}, {{mx, b.top}, "on top"},
            {{mx, b.bottom - 1}, "inside bottom"}, {{mx, b.bottom}, "on bottom"}};
}

void check_zone_edges(std::span<const Button> buttons, Screen (*screen)()) {
    for (const Button& b : buttons) {
        for (const Probe& probe : edge_probes(b)) {
            SCOPED_TRACE(testing::Message()
                         << b.name << ", " << probe.where << " (" << probe.at.x << ", " << probe.at.y << ")");
            const Button* expected = nullptr;
            for (const Button& other : buttons)
                if (other.inside(probe.at)) expected = &other;

            auto& hover = fresh_window();
            std::string lit = "not checked";
            hover.move(probe.at.x, probe.at.y).idle(4).then([&] {
                lit.clear();
                for (const Button& other : buttons)
                    if (other.frame_lit()) lit += std::string(lit.empty() ? "" : ",") + other.name;
            });
            EXPECT_THROW(screen(), gfx::ScriptEnded);
            EXPECT_EQ(lit, expected ? expected->name : "") << "lit frames";

            auto& press = fresh_window();
            press.click(probe.at.x, probe.at.y).idle(4);
            if (expected) {
                EXPECT_EQ(screen(), expected->target);
            } else {
                EXPECT_THROW(screen(), gfx::ScriptEnded) << "a press on no button hands over";
            }
        }
    }
}

TEST(Menu, EveryZoneEdgeForHoverAndPress) { check_zone_edges(menu_buttons, menu); }

TEST(Chooser, EveryZoneEdgeForHoverAndPress) { check_zone_edges(chooser_buttons(), start); }

TEST(Driver, InitOpensTheWholePageAndReadsTheArtFile) {
    const char* const art = CHAOS_SOURCE_DIR "/data/illuminatti.in";
    gfx::install_backend(std::make_unique<gfx::ScriptedBackend>());
    fin.open(art);
    std::memset(ILLUMINATTI, 0, sizeof ILLUMINATTI);
    init();
    EXPECT_EQ(gfx::page(0).width, 1000);
    EXPECT_EQ(gfx::page(0).height, 1000);
    std::ifstream lines(art);
    std::string line;
    int row = 0, lit = 0;
    for (; row < art_rows_read && std::getline(lines, line); ++row) {
        EXPECT_EQ(ILLUMINATTI[row], line.substr(0, line.find('\r'))) << "row " << row;
        lit += !line.empty();
    }
    EXPECT_EQ(row, art_rows_read);
    EXPECT_GT(lit, 50);
}

TEST(Driver, ThousandsOfRoundTripsHoldNoGrowingState) {
#ifdef CHAOS_SANITIZED
    GTEST_SKIP() << "the sanitizers keep freed memory a while: resident memory says nothing of the program's";
#endif
    auto& script = fresh_window();
    long after_first = 0;
    for (int round = 0; round < 3000; ++round) {
        script.click(400, 310);
        script.click(120, 885);
        if (round == 100) script.then([&] { after_first = resident_kib(); });
    }
    long after_all = 0;
    script.then([&] { after_all = resident_kib(); });
    script.click(540, 560);
    run_screens(Screen::menu);  // returns on "+ Quit"
    EXPECT_EQ(script.steps_left(), 0u);
    EXPECT_GT(after_first, 0);
    EXPECT_LE(after_all - after_first, 256);
}

}  // namespace
