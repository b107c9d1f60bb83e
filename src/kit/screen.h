// The screens: each hands over to the next by naming it, and the screen
// table lists them all, once.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// The screens that are not drawings, by name, in the order of the screen
// table, and `quit` for the end of the program. The drawings follow them in
// the table, each known by its row: the Screen of its index there.
enum class Screen {
    quit = -1,
    menu,
    start,
    what,
    credits,
    explorer,
};

// Where a drawing sits in the chooser: its label's top-left corner and font
// (at size 2), and the zone that opens it, left < x < right and
// top < y < bottom, framed while the pointer is inside.
struct ChooserPlace {
    int label_x = 0, label_y = 0, font = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ChooserPlace&) const = default;
};

struct ScreenRow {
    Screen screen;      // the row's index in the table
    const char* name;   // for pictures, test cases and tools; a drawing's preset, where it is one
    const char* title;  // said to screen readers as it starts; a drawing's chooser label
    Screen (*run)();
    std::optional<ChooserPlace> chooser;  // drawings only
};

// Defined with the program (app/screen_table.cpp), which sees every screen.
extern const std::span<const ScreenRow> screen_table;

inline const ScreenRow& row_of(Screen screen) { return screen_table[static_cast<std::size_t>(screen)]; }

// The screen whose row has `name`; quit for none.
inline Screen screen_named(std::string_view name) {
    for (const ScreenRow& row : screen_table)
        if (name == row.name) return row.screen;
    return Screen::quit;
}
