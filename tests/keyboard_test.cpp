// The keyboard alone: on the menu and the chooser Tab, Shift+Tab and the
// arrows light the buttons in turn as the pointer would, Enter or Space
// presses the lit one and Escape goes back; in a drawing the arrows move a
// cursor the window draws over the page, and Enter presses where it is.
// Characters keep their meaning for the number entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/layer.h"
#include "harness.h"
#include "kit/kit.h"
#include "screens/screens.h"

namespace {

gfx::ScriptedBackend& keys(const std::vector<int>& codes) {
    auto& script = fresh_window();
    for (int code : codes) script.key(code).idle(2);
    script.idle(3);
    return script;
}

constexpr int tab = 9, enter = 13, escape = 27, space = 32;

}  // namespace

TEST(Keyboard, TheButtonScreensAnswerTabArrowsEnterSpaceAndEscape) {
    using gfx::key_back_tab, gfx::key_down, gfx::key_left, gfx::key_right, gfx::key_up;
    const struct {
        const char* what;
        Screen (*screen)();
        std::vector<int> codes;
        Screen expected;
    } cases[] = {
        {"menu: Tab lights the first button", menu, {tab, enter}, Screen::start},
        {"menu: Tab, Tab", menu, {tab, tab, space}, Screen::what},
        {"menu: Tab goes round", menu, {tab, tab, tab, tab, tab, enter}, Screen::start},
        {"menu: Shift+Tab from none is the last", menu, {key_back_tab, enter}, Screen::quit},
        {"menu: Shift+Tab from the second", menu, {tab, tab, key_back_tab, enter}, Screen::start},
        {"menu: Shift+Tab from the first goes round", menu, {tab, key_back_tab, enter}, Screen::quit},
        {"chooser: up from the second row", start, {key_down, key_right, key_down, key_up, enter}, screen_named("square_3")},
        {"chooser: up to the first, not the column beside",
         start,
         {key_down, key_down, key_up, enter},
         screen_named("sierpinski_3")},
        {"menu: up from none is the last", menu, {key_up, enter}, Screen::quit},
        {"menu: down, down, up", menu, {key_down, key_down, key_up, enter}, Screen::start},
        {"menu: right finds no button: the lit one stays", menu, {tab, tab, key_right, enter}, Screen::what},
        {"chooser: left from none is the last", start, {key_left, enter}, Screen::menu},
        {"chooser: right from the first column's last",
         start,
         {key_down, key_down, key_down, key_down, key_right, enter},
         screen_named("nebunie")},
        {"menu: down from none is the first, then down", menu, {key_down, key_down, enter}, Screen::what},
        {"menu: up from the second", menu, {tab, tab, key_up, enter}, Screen::start},
        {"chooser: down, right is the column beside", start, {key_down, key_right, enter}, screen_named("square_3")},
        {"chooser: right, down, left", start, {key_down, key_right, key_down, key_left, enter}, screen_named("sierpinski_N")},
        {"chooser: Shift+Tab is Back", start, {key_back_tab, space}, Screen::menu},
        {"chooser: Escape goes back", start, {escape}, Screen::menu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keys(c.codes);
        try {
            EXPECT_EQ(c.screen(), c.expected);
        } catch (const gfx::ScriptEnded&) {
            ADD_FAILURE() << "nothing was pressed";
        }
    }
}

// An arrow and Enter taken in one look press the button the arrow reached,
// wherever the screen's pass then is.
TEST(Keyboard, AnArrowAndEnterTogetherPressTheButtonReached) {
    const struct {
        Screen (*screen)();
        Screen expected;
    } cases[] = {{menu, Screen::start}, {start, screen_named("sierpinski_3")}};
    for (const auto& [screen, expected] : cases) {
        auto& script = fresh_window();
        script.key(tab).idle(2).key(tab).idle(2).key(gfx::key_up).key(enter).same_step().idle(4);
        EXPECT_EQ(screen(), expected);
    }
}

TEST(Keyboard, EnterWithNoButtonLitAndEscapeOnTheMenuDoNothing) {
    for (int code : {enter, space, escape}) {
        keys({code});
        EXPECT_THROW(menu(), gfx::ScriptEnded) << code;
    }
}

// The lit frame is the pointer's: the same pixels as hovering there.
TEST(Keyboard, TheButtonTheKeysReachIsLitAsUnderThePointer) {
    auto& script = keys({tab, tab});
    std::string lit_by_keys;
    script.then([&] { lit_by_keys = pixel_at(440, 355) == 8 && pixel_at(440, 420) == 8 ? "lit" : "not lit"; });
    EXPECT_THROW(menu(), gfx::ScriptEnded);
    EXPECT_EQ(lit_by_keys, "lit");
}

// An Enter or Space that presses a button is taken; digits typed there are
// still read first by the number entry.
TEST(Keyboard, KeysThatPressAButtonAreTakenAndDigitsStayForTheEntry) {
    auto& script = keys({'5', tab, enter});
    EXPECT_EQ(menu(), Screen::start);
    script.key(enter).idle(3);
    script.press(100, 100).press(200, 100).press(300, 100).press(400, 100).press(500, 100).idle(2);
    script.press(500, 500).idle(1).press(1, 1);
    EXPECT_EQ(sierpinski_N(), Screen::start);
    EXPECT_EQ(script.steps_left(), 0u) << "5 and Enter accepted at once";
}

TEST(Keyboard, InADrawingTheArrowsMoveACursorAndEnterPlacesTheStartingPoint) {
    auto& script = fresh_window();
    script.move(300, 300).idle(2);
    for (int i = 0; i < 5; ++i) script.key(gfx::key_right).key(gfx::key_down);
    script.key(gfx::key_left).key(gfx::key_left).key(gfx::key_up);
    gfx::Cursor seen;
    script.idle(3).then([&] { seen = script.cursor; }).key(enter).idle(3).press(1, 1);
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    EXPECT_EQ(seen, (gfx::Cursor{true, 330, 340}));
    EXPECT_EQ(pixel_at(330, 340), 15) << "the starting point's disc";
    EXPECT_FALSE(script.cursor.shown) << "the press of the pointer hides it";
}

// Every character but the navigation keys stays queued for getch.
TEST(Keyboard, OtherCharactersStayQueuedOnAButtonScreen) {
    keys({255, 'x', tab, enter});
    EXPECT_EQ(menu(), Screen::start);
    EXPECT_EQ(getch(), 255);
    EXPECT_EQ(getch(), 'x');
}

TEST(Keyboard, TheNumberEntryReadsEnterAsACharacter) {
    auto& script = keys({'7', enter});
    for (int i = 0; i < 7; ++i) script.press(100 + 100 * i, 100);
    script.press(500, 500).idle(1).press(1, 1);
    EXPECT_EQ(sierpinski_N(), Screen::start);
    EXPECT_EQ(script.steps_left(), 0u);
}

// An arrow moves the pointer ten pixels, and no further than the page's edge.
TEST(Keyboard, AnArrowStopsAtThePagesEdge) {
    using gfx::key_down, gfx::key_left, gfx::key_right, gfx::key_up;
    const struct {
        point from;
        int key;
        point to;
    } cases[] = {
        {{500, 500}, key_left, {490, 500}},  {{500, 500}, key_up, {500, 490}},
        {{3, 3}, key_left, {0, 3}},          {{3, 3}, key_up, {3, 0}},
        {{995, 995}, key_right, {999, 995}}, {{995, 995}, key_down, {995, 999}},
        {{999, 999}, key_right, {999, 999}}, {{0, 0}, key_left, {0, 0}},
    };
    for (const auto& c : cases) {
        auto& script = fresh_window();
        script.move(c.from.x, c.from.y).key(c.key).idle(1);
        delay(1);
        delay(1);
        EXPECT_EQ(pointer(), c.to) << c.from.x << "," << c.from.y << " key " << c.key;
    }
}

// The window draws the cursor over the page, and the page again once it moves.
TEST(Keyboard, TheWindowDrawsTheCursorAndTakesItAwayWhereItWas) {
    gfx::DummyWindow& w = dummy_window({1000, 1000});
    setbkcolor(3);
    cleardevice();
    delay(20);
    const auto at = [&](int x, int y) { return w.staged_pixels()[static_cast<std::size_t>(y) * 1000 + x]; };
    const std::uint32_t cyan = gfx::rgb(3), cross = gfx::rgb(gfx::Cursor::colour);
    w.queue(key_event(gfx::key_right));
    delay(20);
    EXPECT_EQ(at(10, 0), cross);
    EXPECT_EQ(at(10 + gfx::Cursor::reach, 0), cross);
    EXPECT_EQ(at(10 + gfx::Cursor::reach + 1, 0), cyan);
    EXPECT_EQ(at(11, 1), cyan) << "a cross, not a square";
    EXPECT_EQ(at(10, gfx::Cursor::reach), cross);
    EXPECT_EQ(at(10, gfx::Cursor::reach + 1), cyan) << "the arm down ends where the one across does";
    w.queue(key_event(gfx::key_right));
    delay(20);
    EXPECT_EQ(at(10, 7), cyan) << "the old cross is gone";
    EXPECT_EQ(at(20, 7), cross);
}

// In a window wider than the picture the cross stays inside the picture,
// never on the bands beside it, which nothing would draw again.
TEST(Keyboard, TheCursorStaysInsideThePicture) {
    gfx::DummyWindow& w = dummy_window({1200, 1000});
    setbkcolor(3);
    cleardevice();
    w.queue(key_event(gfx::key_left));  // at the left edge: the pointer stays at 0
    delay(20);
    const auto at = [&](int x, int y) { return w.staged_pixels()[static_cast<std::size_t>(y) * 1200 + x]; };
    EXPECT_EQ(at(100, 0), gfx::rgb(gfx::Cursor::colour)) << "the picture starts 100 pixels in";
    EXPECT_EQ(at(99, 0), gfx::rgb(3)) << "the band beside it";
}

// The input state itself: which queued keys getch reads, which a press takes,
// and which the button screens take.
TEST(Keyboard, TheQueueHandsEachKeyToItsReader) {
    gfx::InputState input;
    input.reset(1000, 1000);
    input.set_keys_move_pointer(false);
    input.apply(key_event(gfx::key_left));
    EXPECT_FALSE(input.has_key()) << "an arrow is no character";
    EXPECT_FALSE(input.has_press());
    input.apply(key_event(255));
    EXPECT_TRUE(input.has_key());
    input.apply(key_event(gfx::key_right));
    input.apply(key_event('a'));
    EXPECT_EQ(input.take_key(), 255) << "the arrow in front of it dropped";
    EXPECT_EQ(input.take_navigation_key(), gfx::key_right);
    EXPECT_EQ(input.take_key(), 'a');
    EXPECT_EQ(input.take_key(), 0);

    for (const int presser : {13, 32}) {
        input.apply(key_event('7'));
        input.apply(key_event(presser));
        input.set_keys_move_pointer(false);
        EXPECT_FALSE(input.has_press()) << presser << " on a button screen is the kit's";
        input.set_keys_move_pointer(true);
        EXPECT_TRUE(input.has_press()) << presser;
        EXPECT_TRUE(input.take_press()) << presser;
        EXPECT_FALSE(input.has_press()) << presser << " taken";
        EXPECT_EQ(input.take_key(), '7') << "the digit stays for getch";
    }
    input.apply(key_event('x'));
    EXPECT_FALSE(input.take_press()) << "no other character presses";
}
