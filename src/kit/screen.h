// The screens: each hands over to the next by naming it, and the screen
// table lists them all, once, in this order.
#pragma once

#include <array>
#include <optional>

// One per screen, and `quit` for the end of the program.
enum class Screen {
    menu,
    start,
    what,
    credits,
    explorer,
    sierpinski_3,
    sierpinski_N,
    square_1,
    square_2,
    square_3,
    pentagon_1,
    pentagon_2,
    nebunie,
    quit,
};
inline constexpr int screen_count = static_cast<int>(Screen::quit);

// Where a drawing sits in the chooser: its label's top-left corner and font
// (at size 2), and the zone that opens it, left < x < right and
// top < y < bottom, framed while the pointer is inside.
struct ChooserPlace {
    int label_x, label_y, font;
    int left, top, right, bottom;
};

struct ScreenRow {
    Screen screen;
    const char* name;   // for pictures, test cases and tools
    const char* title;  // said to screen readers as it starts; a drawing's chooser label
    Screen (*run)();
    std::optional<ChooserPlace> chooser;  // drawings only
};

// Defined with the program (app/screen_table.cpp), which sees every screen.
extern const std::array<ScreenRow, screen_count> screen_table;

inline const ScreenRow& row_of(Screen screen) { return screen_table[static_cast<int>(screen)]; }
