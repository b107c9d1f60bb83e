/*
 * Runs screens in turn, each returning the next, and turns what is shown into settings text.
 * run_screen records the row's name in `running`, which shown_settings later reads to tell the
 * explorer from a drawing.
 */
#include "program.h"

#include <string_view>

#include "data/run_data.h"
#include "explore/link.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "kit/kit.h"
#include "moves/chaos_run.h"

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

std::string shown_settings() {
    // Paused, the text names the move shown: its build-up pauses there too.
    if (std::string_view(running) == row_of(Screen::explorer).name) {
        // A negative paused_at_move means not paused, and the text goes out as it was told.
        if (explore::told_settings().empty() || paused_at_move < 0) return explore::told_settings();
        explore::Game game = explore::read_settings(explore::told_settings()).game;
        game.pause_at = paused_at_move;
        return explore::write_settings(game);
    }
    const auto& start = drawing_start();
    // A drawing's name doubles as its preset's name.
    if (!start || !explore::find_preset(running)) return "";
    std::string text = std::string("preset=") + running;
    // The first point is known by its address, hence the loop by reference: points 10,20 and 30,40
    // give " pts=10,20/30,40".
    for (const point& p : start->placed)
        text += (&p == start->placed.data() ? " pts=" : "/") + std::to_string(p.x) + "," + std::to_string(p.y);
    text += " start=" + std::to_string(start->start.x) + "," + std::to_string(start->start.y);
    if (start->skip > 0) text += " skip=" + std::to_string(start->skip);
    if (paused_at_move >= 0) text += " pause-at=" + std::to_string(paused_at_move);
    return text;
}

void copy_shown_settings() {
    const std::string text = shown_settings();
    gfx::copy_text(text.empty() ? nullptr : text.c_str());
}

Screen run_screen(Screen screen) {
    if (screen == Screen::quit) return Screen::quit;
    const ScreenRow& row = row_of(screen);
    running = row.name;
    // Done before the screen runs, or shown_settings could report the previous drawing's start
    // under the new name.
    forget_drawing_start();
    set_screen_title(row.title);
    return row.run();
}

void run_screens(Screen first) {
    for (Screen s = first; s != Screen::quit;) s = run_screen(s);
}
