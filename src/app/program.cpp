/*
 * Starts the program and passes control from screen to screen: each row's run function returns the
 * next screen, until quit, which has no row and so is returned before row_of is asked.
 */
#include "program.h"

#include "data/run_data.h"
#include "gfx/graphics.h"
#include "kit/kit.h"

void init() {
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "", 1000, 1000);
    say_missing_data_files();
    load_art();
}

namespace {
const char* running = "menu";
}  // namespace

const char* shown_screen_name() { return running; }

Screen run_screen(Screen screen) {
    if (screen == Screen::quit) return Screen::quit;
    const ScreenRow& row = row_of(screen);
    running = row.name;
    set_screen_title(row.title);
    return row.run();
}

void run_screens(Screen first) {
    for (Screen s = first; s != Screen::quit;) s = run_screen(s);
}
