#include "kit.h"

#include <cstdio>
#include <cstring>

#include "gfx/graphics.h"
#include "gfx/layer.h"

namespace {
const char* screen_title = "";
}  // namespace

void set_screen_title(const char* title) { screen_title = title; }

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

// Keeps the frame lit while the pointer stays in the zone; true on a press.
// `sample` is updated to the pointer's latest position. Once the pointer has
// left, a press is not asked for here: one made where it went counts there.
bool hover(const HoverButton& button, point& sample) {
    while (button.inside(sample)) {
        delay(1);  // a millisecond between looks at the pointer
        draw_frame(button, 8);
        sample = pointer();
        if (button.inside(sample) && mousedown()) return true;
    }
    return false;
}

}  // namespace

Screen poll_hover_buttons(std::span<const HoverButton> buttons, ForgetPresses forget) {
    for (;;) {
        delay(1);
        point sample = pointer();
        if (forget == ForgetPresses::at_pass_start) clearmouse();
        for (const HoverButton& button : buttons) {
            if (hover(button, sample)) return button.target;
            if (forget == ForgetPresses::after_last_zone && &button == &buttons.back()) clearmouse();
            draw_frame(button, 3);
        }
    }
}
