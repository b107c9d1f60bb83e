// Shared types and helpers of the screens and drawings.
#pragma once

struct point {
    int x, y;
    bool operator==(const point&) const = default;
};

// Drawing colour 3, background colour 3, the active page cleared to cyan.
void screen_reset();
// The same, forgetting recorded presses before the page is cleared.
void screen_reset_forgetting_presses();

point pointer();

// A string of `length` spaces at (x, y), erasing earlier text there.
void blank_string(int x, int y, int length);

// Waits for a press of the left or right button.
void press_wait();

void disc_marker(point p);   // radius 5, outlined in the drawing colour, filled white
void pixel_marker(point p);  // the 6 x 6 block from p, colour 8

// Halfway from `from` towards `to`, each division truncating towards zero.
constexpr point halfway(point from, point to) { return {(from.x + to.x) / 2, (from.y + to.y) / 2}; }

// Polls until a press and returns where the pointer was when it came.
point pick_starting_point();
