#include "kit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "gfx/graphics.h"
#include "gfx/layer.h"

namespace {
const char* screen_title = "";
std::optional<Screen> asked_screen;
}  // namespace

void ask_for_screen(Screen screen) { asked_screen = screen; }
std::optional<Screen> take_asked_screen() { return std::exchange(asked_screen, std::nullopt); }

void set_screen_title(const char* title) { screen_title = title; }

namespace {
std::optional<DrawingStart> noted_start;
}  // namespace

void note_drawing_start(DrawingStart start) { noted_start = std::move(start); }
void forget_drawing_start() { noted_start.reset(); }
const std::optional<DrawingStart>& drawing_start() { return noted_start; }

void announce(const char* state) {
    // Formatted in place: a screen that starts thousands of times allocates nothing.
    char text[2048];
    std::snprintf(text, sizeof text, "%s: %s", screen_title, state);
    gfx::describe_screen(text);
}

void show_prompt(int x, int y, const char* text) {
    outtextxy(x, y, text);
    announce(text);
}

void screen_reset() {
    setcolor(3);  // the reset's own colour; every screen sets the one it draws in
    setbkcolor(3);
    cleardevice();
}

void screen_reset_forgetting_presses() {
    setcolor(3);  // the reset's own colour; every screen sets the one it draws in
    setbkcolor(3);
    clearmouse();  // what the screen before recorded
    cleardevice();
}

point pointer() { return {mousecurrentx(), mousecurrenty()}; }

void blank_string(int x, int y, int length) {
    char spaces[128];
    if (length >= static_cast<int>(sizeof spaces)) length = sizeof spaces - 1;
    std::memset(spaces, ' ', static_cast<std::size_t>(length));
    spaces[length] = 0;
    outtextxy(x, y, spaces);
}

void press_wait() {
    while (!mousedown()) {
    }
}

void disc_marker(point p) { fillellipse(p.x, p.y, 5, 5); }

void pixel_marker(point p) {
    for (int dy = 0; dy < 6; ++dy)
        for (int dx = 0; dx < 6; ++dx) putpixel(p.x + dx, p.y + dy, 8);
}

point pick_starting_point() {
    press_wait();
    return pointer();
}

point choose_starting_point() {
    show_prompt(370, 900, "Choose starting point");
    const point chosen = pick_starting_point();
    blank_string(350, 900, 50);
    disc_marker(chosen);
    return chosen;
}

namespace {

void draw_frame(const HoverButton& button, int colour) {
    setcolor(colour);
    rectangle(button.frame_left, button.frame_top, button.frame_right, button.frame_bottom);
}

point centre(const HoverButton& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

}  // namespace

ButtonKeys::ButtonKeys(std::span<const HoverButton> buttons) : buttons_(buttons) { gfx::set_keys_move_pointer(false); }
ButtonKeys::~ButtonKeys() { gfx::set_keys_move_pointer(true); }

const HoverButton* ButtonKeys::take() const {
    for (int key; (key = gfx::take_navigation_key()) != 0;) {
        const int now = under_pointer(), n = static_cast<int>(buttons_.size());
        switch (gfx::plain_arrow(key)) {
            case 9: go(now < 0 ? 0 : (now + 1) % n); break;
            case gfx::key_back_tab: go(now < 0 ? n - 1 : (now + n - 1) % n); break;
            case gfx::key_left: go(nearest(now, -1, 0)); break;
            case gfx::key_right: go(nearest(now, 1, 0)); break;
            case gfx::key_up: go(nearest(now, 0, -1)); break;
            case gfx::key_down: go(nearest(now, 0, 1)); break;
            case 27: {
                const auto back = std::find_if(buttons_.begin(), buttons_.end(),
                                               [](const HoverButton& b) { return b.target == Screen::menu; });
                if (back != buttons_.end()) {
                    go(static_cast<int>(back - buttons_.begin()));  // as if pressed there
                    return &*back;
                }
                break;
            }
            default:  // Enter, Space
                if (now >= 0) return &buttons_[now];
                break;
        }
    }
    return nullptr;
}

int ButtonKeys::under_pointer() const {
    const auto under =
        std::find_if(buttons_.begin(), buttons_.end(), [](const HoverButton& b) { return b.inside(pointer()); });
    return under == buttons_.end() ? -1 : static_cast<int>(under - buttons_.begin());
}

void ButtonKeys::go(int i) const {
    if (i < 0) return;
    const point c = centre(buttons_[i]);
    gfx::move_pointer(c.x, c.y);
}

// Ahead of it, least far along and, counted twice, aside; from none, the
// first going right or down, the last going left or up.
int ButtonKeys::nearest(int from, int dx, int dy) const {
    const int n = static_cast<int>(buttons_.size());
    if (from < 0) return dx + dy > 0 ? 0 : n - 1;
    const point c = centre(buttons_[from]);
    int best = from;  // none that way: it stays
    int best_cost = std::numeric_limits<int>::max();
    for (const HoverButton& b : buttons_) {
        const point o = centre(b);
        const int ahead = dx ? (o.x - c.x) * dx : (o.y - c.y) * dy;
        const int aside = dx ? std::abs(o.y - c.y) : std::abs(o.x - c.x);
        const int cost = ahead + 2 * aside;
        if (ahead > 0 && cost < best_cost) best = static_cast<int>(&b - buttons_.data()), best_cost = cost;
    }
    return best;
}

namespace {

// Keeps the frame lit while the pointer stays in the zone; the button
// pressed (this one, or another by the keyboard), if any. `sample` is
// updated to the pointer's latest position. Once the pointer has left, a
// press is not asked for here: one made where it went counts there.
const HoverButton* hover(const HoverButton& button, point& sample, const ButtonKeys& keys) {
    while (button.inside(sample)) {
        delay(1);  // a millisecond between looks at the pointer
        if (const HoverButton* pressed = keys.take()) return pressed;
        draw_frame(button, 8);
        sample = pointer();
        if (button.inside(sample) && mousedown()) return &button;
    }
    return nullptr;
}

}  // namespace

Screen poll_hover_buttons(std::span<const HoverButton> buttons, ForgetPresses forget,
                          std::span<const Shortcut> shortcuts) {
    const ButtonKeys keys(buttons);
    for (;;) {
        delay(1);
        if (forget == ForgetPresses::at_pass_start) clearmouse();
        if (const HoverButton* pressed = keys.take()) return pressed->target;
        if (const auto asked = take_asked_screen()) return *asked;
        for (const Shortcut& s : shortcuts)
            if (gfx::take_shortcut(s.keys)) return s.target;
        point sample = pointer();
        for (const HoverButton& button : buttons) {
            if (const HoverButton* pressed = hover(button, sample, keys)) return pressed->target;
            if (forget == ForgetPresses::after_last_zone && &button == &buttons.back()) clearmouse();
            draw_frame(button, 3);
        }
    }
}
