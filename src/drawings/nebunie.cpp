// The square game whose moving point never lands on the forbidden region.
#include <cstdlib>

#include "moves/chaos_run.h"
#include "data/run_data.h"
#include "drawings.h"
#include "moves/polygons.h"

namespace {

bool forbidden(point p) {
    return p.x >= 0 && p.y >= 0 && p.x < region_grid_size && p.y < region_grid_size && M[p.x][p.y];
}

}  // namespace

Screen nebunie() {
    screen_reset_forgetting_presses();
    load_region();
    for (int x = region_x0; x <= region_x1; ++x)
        for (int y = region_y0; y <= region_y1; ++y)
            if (M[x][y]) putpixel(x, y, 1);
    // Labels, prompt and counter keep the text style the chooser left behind.
    draw_polygon(square, 0);
    point current = choose_starting_point();
    const auto choose = [](point from) {
        int die;
        do {
            die = rand() % 4;
        } while (forbidden(halfway(from, square.vertices[die])));
        return die;
    };
    run_moves(current, square.vertices, 200001, {100, 50}, choose, [](int) { return 8; });
    settextstyle(3, 0, 3);  // left to the screen that follows, which sets its own
    setcolor(8);  // left to the screen that follows, which sets its own
    press_wait();
    return Screen::start;
}
