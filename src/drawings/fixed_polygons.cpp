// The drawings on the fixed square and pentagon: the restricted games and
// the one whose point never lands on the forbidden region. Each is its
// preset, played from the starting point chosen.
#include <string>

#include "data/run_data.h"
#include "drawings.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "kit/kit.h"

Screen play_preset(const char* preset) {
    screen_reset_forgetting_presses();
    // A game that keeps off the region reads it on its first visit.
    if (row_of(explore::read_settings("preset=" + std::string(preset)).game.rule).keeps_off_region) load_region();
    explore::play_drawing(preset, M);
    settextstyle(3, 0, 3);  // left to the screen that follows, which sets its own
    setcolor(8);  // left to the screen that follows, which sets its own
    press_wait();
    return Screen::start;
}
