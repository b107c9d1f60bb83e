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
    int label_x, label_y, font;
    int left, top, right, bottom;
    bool operator==(const ChooserPlace&) const = default;
};

// The chooser's "<- Back", below the drawings.
inline constexpr ChooserPlace chooser_back{100, 870, 3, 85, 860, 180, 910};

// The place of the chooser's `i`-th drawing, its label in `font`: two
// columns of four, down then across, then rows of two below them, across.
// Each label is framed by a zone 20 pixels round its top-left corner, 360
// wide and 70 high.
constexpr ChooserPlace chooser_place(int i, int font) {
    constexpr int columns = 2, grid_rows = 4, in_grid = columns * grid_rows;
    const int column = i < in_grid ? i / grid_rows : (i - in_grid) % columns;
    const int row = i < in_grid ? i % grid_rows : grid_rows + (i - in_grid) / columns;
    const int x = 100 + 500 * column, y = 200 + 150 * row;
    return {x, y, font, x - 20, y - 20, x + 340, y + 50};
}

// How many drawings the chooser has room for: the places whose zones end
// above the zone of "<- Back".
constexpr int chooser_room() {
    int room = 0;
    while (chooser_place(room, 0).bottom <= chooser_back.top) ++room;
    return room;
}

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
