#include "program.h"

#include "data/run_data.h"
#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "kit/kit.h"
#include "screens/screens.h"

void init() {
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "", 1000, 1000);
    say_missing_data_files();
    load_art();
}

namespace {

const char* title(Screen screen) {
    switch (screen) {
        case Screen::menu: return "Main menu";
        case Screen::start: return "Chooser";
        case Screen::what: return "What is the Chaos Game?";
        case Screen::credits: return "Credits";
        case Screen::sierpinski_3: return "Sierpinski's Triangle (3 points)";
        case Screen::sierpinski_N: return "Sierpinski's Triangle (N points)";
        case Screen::square_1: return "Restricted Chaos Game Square 1";
        case Screen::square_2: return "Restricted Chaos Game Square 2";
        case Screen::square_3: return "Restricted Chaos Game Square 3";
        case Screen::pentagon_1: return "Restricted Chaos Game Pentagon 1";
        case Screen::pentagon_2: return "Restricted Chaos Game Pentagon 2";
        case Screen::nebunie: return "Yo, I heard you like fractals";
        case Screen::quit: break;
    }
    return "";
}

}  // namespace

Screen run_screen(Screen screen) {
    set_screen_title(title(screen));
    switch (screen) {
        case Screen::menu: return menu();
        case Screen::start: return start();
        case Screen::what: return what();
        case Screen::credits: return credits();
        case Screen::sierpinski_3: return sierpinski_3();
        case Screen::sierpinski_N: return sierpinski_N();
        case Screen::square_1: return square_1();
        case Screen::square_2: return square_2();
        case Screen::square_3: return square_3();
        case Screen::pentagon_1: return pentagon_1();
        case Screen::pentagon_2: return pentagon_2();
        case Screen::nebunie: return nebunie();
        case Screen::quit: break;
    }
    return Screen::quit;
}

void run_screens(Screen first) {
    for (Screen s = first; s != Screen::quit;) s = run_screen(s);
}
