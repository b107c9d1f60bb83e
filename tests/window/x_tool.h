// What the window tests' small X tools share: reading their arguments and
// opening the display, each failure said in one line.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace x_tool {

// The display, with argv[1] read as the target window's id; exits with 2
// when the tool is given other than `arguments` words, 1 without a display.
inline Display* open(int argc, char** argv, int arguments, const char* usage, Window& target) {
    if (argc != arguments + 1) {
        std::fprintf(stderr, "usage: %s\n", usage);
        std::exit(2);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        std::exit(1);
    }
    target = std::strtoul(argv[1], nullptr, 0);
    return display;
}

}  // namespace x_tool
