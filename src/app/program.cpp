#include "program.h"

#include "data/run_data.h"
#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "screens/screens.h"

void init() {
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "", 1000, 1000);
    read_art(fin, ILLUMINATTI);
}

Screen run_screen(Screen screen) {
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
