// The drawings on the fixed square and pentagon: the restricted games and
// the one whose point never lands on the forbidden region. Each is its
// preset, played from the starting point chosen.
#include "data/run_data.h"
#include "drawings.h"
#include "explore/play.h"
#include "gfx/graphics.h"
#include "kit/kit.h"

namespace {

// `region`: the game keeps off the region, read on its first visit.
Screen play_preset(const char* preset, bool region = false) {
    screen_reset_forgetting_presses();
    if (region) load_region();
    explore::play_drawing(preset, M);
    settextstyle(3, 0, 3);  // left to the screen that follows, which sets its own
    setcolor(8);  // left to the screen that follows, which sets its own
    press_wait();
    return Screen::start;
}

}  // namespace

Screen square_1() { return play_preset("square_1"); }
Screen square_2() { return play_preset("square_2"); }
Screen square_3() { return play_preset("square_3"); }
Screen pentagon_1() { return play_preset("pentagon_1"); }
Screen pentagon_2() { return play_preset("pentagon_2"); }
Screen nebunie() { return play_preset("nebunie", true); }
