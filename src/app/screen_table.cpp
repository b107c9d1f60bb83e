#include "drawings/drawings.h"
#include "kit/screen.h"
#include "screens/screens.h"

namespace {

// A drawing, its label in `font` at size 2; its place in the chooser comes
// from its order among the drawings.
constexpr std::optional<ChooserPlace> drawing(int font) { return ChooserPlace{0, 0, font, 0, 0, 0, 0}; }

// The chooser's places: two columns of four, down then across, each label
// framed by a zone 20 pixels round its top-left corner, 360 wide and 70 high.
constexpr ChooserPlace chooser_place(int i, int font) {
    const int x = 100 + 500 * (i / 4), y = 200 + 150 * (i % 4);
    return {x, y, font, x - 20, y - 20, x + 340, y + 50};
}

// Every screen once, in the order of Screen. The chooser draws the labels in
// this order and leaves the text style of the last one. A row a line:
constexpr std::array<ScreenRow, screen_count> rows = [] {
    // clang-format off
    std::array<ScreenRow, screen_count> r = {{
        {Screen::menu, "menu", "Main menu", menu, {}},
        {Screen::start, "chooser", "Chooser", start, {}},
        {Screen::what, "explanation", "What is the Chaos Game?", what, {}},
        {Screen::credits, "credits", "Credits", credits, {}},
        {Screen::explorer, "explorer", "Explorer", explorer, {}},
        {Screen::sierpinski_3, "sierpinski_3", "Sierpinski's Triangle (3 points)", sierpinski_3, drawing(3)},
        {Screen::sierpinski_N, "sierpinski_N", "Sierpinski's Triangle (N points)", sierpinski_N, drawing(3)},
        {Screen::square_1, "square_1", "Restricted Chaos Game Square 1", square_1, drawing(3)},
        {Screen::square_2, "square_2", "Restricted Chaos Game Square 2", square_2, drawing(3)},
        {Screen::square_3, "square_3", "Restricted Chaos Game Square 3", square_3, drawing(3)},
        {Screen::pentagon_1, "pentagon_1", "Restricted Chaos Game Pentagon 1", pentagon_1, drawing(3)},
        {Screen::pentagon_2, "pentagon_2", "Restricted Chaos Game Pentagon 2", pentagon_2, drawing(3)},
        {Screen::nebunie, "nebunie", "Yo, I heard you like fractals", nebunie, drawing(5)},
    }};
    // clang-format on
    int drawings = 0;
    for (ScreenRow& row : r)
        if (row.chooser) row.chooser = chooser_place(drawings++, row.chooser->font);
    return r;
}();

}  // namespace

// row_of(s) is screen_table[s].
static_assert([] {
    for (int i = 0; i < screen_count; ++i)
        if (rows[i].screen != static_cast<Screen>(i)) return false;
    return true;
}());

// The drawings start in the style of the chooser's last label: the script face.
static_assert([] {
    int last_font = 0;
    for (const ScreenRow& row : rows)
        if (row.chooser) last_font = row.chooser->font;
    return last_font == 5;
}());

const std::array<ScreenRow, screen_count> screen_table = rows;
