#include <algorithm>
#include <array>

#include "drawings/drawings.h"
#include "kit/screen.h"
#include "screens/screens.h"

namespace {

// A screen that is not a drawing, named in Screen.
constexpr ScreenRow named_screen(Screen screen, const char* name, const char* title, Screen (*run)()) {
    return {screen, name, title, run, {}};
}

// A drawing with a function of its own, its label in `font` at size 2; its
// Screen and its place in the chooser follow from its order in the table.
constexpr ScreenRow drawing(const char* name, const char* title, Screen (*run)(), int font) {
    return {Screen::quit, name, title, run, ChooserPlace{.font = font}};
}

// A drawing that is its preset, the preset of its name.
template <PresetName name>
constexpr ScreenRow preset_drawing(const char* title, int font) {
    return drawing(name.text, title, play_named_preset<name>, font);
}

// Every screen once: the screens named in Screen, in its order, then the
// drawings, in the chooser's order. A row a line:
constexpr auto rows = [] {
    // clang-format off
    auto r = std::to_array<ScreenRow>({
        named_screen(Screen::menu, "menu", "Main menu", menu),
        named_screen(Screen::start, "chooser", "Chooser", start),
        named_screen(Screen::what, "explanation", "What is the Chaos Game?", what),
        named_screen(Screen::credits, "credits", "Credits", credits),
        named_screen(Screen::explorer, "explorer", "Explorer", explorer),
        drawing("sierpinski_3", "Sierpinski's Triangle (3 points)", sierpinski_3, 3),
        drawing("sierpinski_N", "Sierpinski's Triangle (N points)", sierpinski_N, 3),
        preset_drawing<"square_1">("Restricted Chaos Game Square 1", 3),
        preset_drawing<"square_2">("Restricted Chaos Game Square 2", 3),
        preset_drawing<"square_3">("Restricted Chaos Game Square 3", 3),
        preset_drawing<"pentagon_1">("Restricted Chaos Game Pentagon 1", 3),
        preset_drawing<"pentagon_2">("Restricted Chaos Game Pentagon 2", 3),
        preset_drawing<"nebunie">("Yo, I heard you like fractals", 5),
    });
    // clang-format on
    int drawings = 0;
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].chooser) {
            r[i].screen = static_cast<Screen>(i);
            r[i].chooser = chooser_place(drawings++, r[i].chooser->font);
        }
    return r;
}();

// row_of(s) is screen_table[s]: each named screen at its own index, which
// puts them before the drawings, numbered on from there.
static_assert([] {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].screen != static_cast<Screen>(i)) return false;
    return true;
}());

static_assert(std::count_if(rows.begin(), rows.end(), [](const ScreenRow& row) { return row.chooser.has_value(); }) <= chooser_room(),
              "the chooser has no room for another drawing: give it a layout for more");

}  // namespace

constinit const std::span<const ScreenRow> screen_table{rows};
