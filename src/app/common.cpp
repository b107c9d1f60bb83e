/*
 * Small helpers over the graphics layer that clear the page, erase text, draw markers and wait for
 * the mouse. They keep no state of their own: colours and presses belong to the layer.
 */
#include "common.h"

#include <cstring>

#include "gfx/graphics.h"

void screen_reset() {
    setcolor(3);
    setbkcolor(3);
    cleardevice();
}

void screen_reset_forgetting_presses() {
    setcolor(3);
    setbkcolor(3);
    clearmouse();
    cleardevice();
}

point pointer() { return {mousecurrentx(), mousecurrenty()}; }

void blank_string(int x, int y, int length) {
    char spaces[128];
    // At most 127 spaces, leaving the last byte for the terminator.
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
    while (!mousedown()) {
    }
    return pointer();
}
