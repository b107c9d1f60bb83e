#include "drawings/drawings.h"
#include "kit/screen.h"
#include "screens/screens.h"

namespace {

// Every screen once, in the order of Screen. The chooser draws the labels in
// this order and leaves the text style of the last one. A row a line:
// clang-format off
constexpr std::array<ScreenRow, screen_count> rows = {{
    {Screen::menu, "menu", "Main menu", menu, {}},
    {Screen::start, "chooser", "Chooser", start, {}},
    {Screen::what, "explanation", "What is the Chaos Game?", what, {}},
    {Screen::credits, "credits", "Credits", credits, {}},
    {Screen::explorer, "explorer", "Explorer", explorer, {}},
    {Screen::sierpinski_3, "sierpinski_3", "Sierpinski's Triangle (3 points)", sierpinski_3, ChooserPlace{100, 200, 3, 80, 180, 440, 250}},
    {Screen::sierpinski_N, "sierpinski_N", "Sierpinski's Triangle (N points)", sierpinski_N, ChooserPlace{100, 350, 3, 80, 330, 440, 400}},
    {Screen::square_1, "square_1", "Restricted Chaos Game Square 1", square_1, ChooserPlace{100, 500, 3, 80, 480, 440, 550}},
    {Screen::square_2, "square_2", "Restricted Chaos Game Square 2", square_2, ChooserPlace{100, 650, 3, 80, 630, 440, 700}},
    {Screen::square_3, "square_3", "Restricted Chaos Game Square 3", square_3, ChooserPlace{600, 200, 3, 580, 180, 940, 250}},
    {Screen::pentagon_1, "pentagon_1", "Restricted Chaos Game Pentagon 1", pentagon_1, ChooserPlace{600, 350, 3, 580, 330, 940, 400}},
    {Screen::pentagon_2, "pentagon_2", "Restricted Chaos Game Pentagon 2", pentagon_2, ChooserPlace{600, 500, 3, 580, 480, 940, 550}},
    {Screen::nebunie, "nebunie", "Yo, I heard you like fractals", nebunie, ChooserPlace{600, 650, 5, 580, 630, 940, 700}},
}};
// clang-format on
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
