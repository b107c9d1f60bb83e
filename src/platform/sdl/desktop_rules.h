// The desktop backend's rules that need no display, kept apart so that they
// are tested on their own: the scale an X11 desktop asks for, the size a
// window may take on it, and the characters typed text gives.
#pragma once

#include <vector>

#include "gfx/backend.h"

namespace gfx {

// The Xft.dpi resource over 96 (x_resources: the server's resource string,
// or null), else GDK_SCALE (or null), else 1; anything outside 1-8 is 1.
double desktop_scale(const char* x_resources, const char* gdk_scale);

// The window's frame: its title bar and borders, in pixels.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const Borders&) const = default;
};
// The largest side up to `wanted` that fits a usable area of the desktop
// (usable_width x usable_height without its panels; either 0 when unknown)
// with the frame; at least 1.
int fitting_side(int wanted, int usable_width, int usable_height, const Borders& frame);

// Typed text (UTF-8) as key events: one per code point that fits in a byte,
// anything else left out.
void typed_keys(const char* utf8, std::vector<Event>& events);

}  // namespace gfx
