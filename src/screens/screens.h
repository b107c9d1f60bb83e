// The screens that are not drawings: main menu, chooser, explanation,
// credits, and the explorer of games of one's own; where the chooser puts
// its drawings.
#pragma once

#include <vector>

#include "kit/screen.h"

// The chooser's "<- Back", below the drawings.
inline constexpr ChooserPlace chooser_back{100, 870, 3, 85, 860, 180, 910};

// The place of the chooser's `i`-th drawing, its label in `font`: two
// columns of four, down then across, then rows of two below them, across.
// Each label is framed by a zone 20 pixels round its top-left corner, 360
// wide and 70 high.
constexpr ChooserPlace chooser_place(int i, int font) {
    constexpr int columns = 2, grid_rows = 4;
    const int below = i - columns * grid_rows;  // its place among the rows below the grid, if it is there
    const int column = below < 0 ? i / grid_rows : below % columns;
    const int row = below < 0 ? i % grid_rows : grid_rows + below / columns;
    const int x = 100 + 500 * column, y = 200 + 150 * row;
    return {x, y, font, x - 20, y - 20, x + 340, y + 50};
}

// How many drawings the chooser has room for: the places whose zones end
// above the zone of "<- Back".
constexpr int chooser_room() {
    int room = 0;
    while (chooser_place(room, chooser_back.font).bottom <= chooser_back.top) ++room;
    return room;
}

Screen menu();
Screen start();
Screen what();
Screen credits();
Screen explorer();

// The explorer's controls, top to bottom, then its keys without a button,
// as help lists them: what each is and its keys (a toggle's one, a
// stepper's down and up).
struct ControlKeys {
    const char* name;
    const char* keys;
};
std::vector<ControlKeys> explorer_controls();
