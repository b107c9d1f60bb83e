// The desktop backend's rules that need no display: the scale an X11
// desktop asks for, the window's size on a desktop, typed text as keys.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/desktop_rules.h"

namespace {

TEST(DesktopRules, TheScaleComesFromXftDpiThenGdkScaleWithinOneToEight) {
    const struct {
        const char* resources;
        const char* gdk;
        double scale;
    } cases[] = {
        {nullptr, nullptr, 1},
        {"Xft.dpi:\t192\n", nullptr, 2},
        {"Xft.dpi:192", nullptr, 2},
        {"Xft.dpi:\t96\n", "2", 1},  // a resource of 1 is the answer
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n", "3", 1.5},  // the resource wins
        {"Xcursor.size:\t24\n", "2", 2},
        {nullptr, "3", 3},
        {"Xft.dpi:\t96\n", nullptr, 1},
        {"Xft.dpi:\t768\n", nullptr, 8},
        {"Xft.dpi:\t769\n", nullptr, 1},  // beyond 8: not believed
        {"Xft.dpi:\t95\n", nullptr, 1},   // below 1 likewise
        {"Xft.dpi:\t0\n", "2", 2},        // no usable resource: GDK_SCALE
        {"Xft.dpi:\tbig\n", "8", 8},
        {nullptr, "9", 1},
        {nullptr, "0", 1},
        {nullptr, "", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(gfx::desktop_scale(c.resources, c.gdk), c.scale)
            << (c.resources ? c.resources : "(none)") << " / " << (c.gdk ? c.gdk : "(none)");
}

TEST(DesktopRules, AWindowFitsTheUsableAreaWithItsFrame) {
    const struct {
        int wanted, usable_width, usable_height;
        gfx::Borders frame;
        int side;
    } cases[] = {
        {1000, 1920, 1080, {}, 1000},
        {1000, 1920, 1000, {}, 1000},
        {1000, 1920, 999, {}, 999},
        {1000, 1920, 1080, {37, 2, 3, 4}, 1000},
        {1000, 1920, 1040, {37, 2, 3, 4}, 1000},  // exactly 1040 high with the frame
        {1000, 1920, 1039, {37, 2, 3, 4}, 999},
        {1000, 1005, 1920, {0, 2, 0, 4}, 999},    // the side borders count across
        {2000, 1366, 768, {}, 768},
        {1000, 0, 0, {37, 2, 3, 4}, 1000},        // usable area unknown
        {1000, 1920, 0, {}, 1000},
        {1000, 0, 1080, {}, 1000},
        {1000, 1, 1080, {}, 1},
        {1000, 1920, 1, {}, 1},
        {1000, 30, 30, {37, 2, 3, 4}, 1},         // never below one pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(gfx::fitting_side(c.wanted, c.usable_width, c.usable_height, c.frame), c.side)
            << c.wanted << " in " << c.usable_width << " x " << c.usable_height;
}

TEST(DesktopRules, TypedTextGivesOneKeyPerCharacterThatFitsInAByte) {
    const struct {
        const char* text;
        std::vector<int> keys;
    } cases[] = {
        {"", {}},
        {"12", {'1', '2'}},
        {"\x7f", {0x7f}},
        {"\xc3\xa9", {0xe9}},               // é
        {"\xc2\x80\xc3\xbf", {0x80, 0xff}}, // the ends of the byte range
        {"\xc4\x80" "5", {'5'}},            // beyond a byte: left out
        {"\xe2\x82\xac" "7", {'7'}},        // three bytes (the euro sign): left out
        {"\xf0\x9f\x99\x82!", {'!'}},       // four bytes
        {"\xc3" "A", {'A'}},                // a lead byte without its follower
        {"\xa9" "B", {'B'}},                // a stray follower
        {"\x80" "C", {'C'}},
        {"\xc0\x80\xc1\xbf" "D", {'D'}},    // overlong forms of 0 and 0x7f
    };
    for (const auto& c : cases) {
        std::vector<gfx::Event> events;
        gfx::typed_keys(c.text, events);
        std::vector<int> keys;
        for (const gfx::Event& e : events) {
            EXPECT_EQ(e.kind, gfx::Event::Kind::key);
            keys.push_back(e.key);
        }
        EXPECT_EQ(keys, c.keys) << c.text;
    }
}

}  // namespace
