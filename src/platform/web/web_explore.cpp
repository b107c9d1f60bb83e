// The explorer and the page: settings from the page's form and address go to
// the explorer, and the explorer's settings come back to them. The tables
// the form's lists are made from are the explorer's own. A picture saved
// is the page's download of its canvas.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "explore/link.h"
#include "explore/settings.h"
#include "gfx/layer.h"
#include "gfx/palette.h"
#include "moves/chaos_run.h"

// In library.js: the settings to the page's form and address, the canvas downloaded.
extern "C" {
void js_settings(const char* text);
void js_notes(const char* preset, const char* changes, const char* picture, const char* view, int placing);
void js_field();
void js_save();
}

namespace {

const bool listening = [] {
    explore::set_settings_listener(js_settings);
    explore::set_notes_listener(
        [](const explore::Notes& n) {
            js_notes(n.preset.c_str(), n.changes.c_str(), n.picture.c_str(), n.view.c_str(), n.placing);
        });
    explore::set_field_listener(js_field);
    gfx::set_save_handler(js_save);
    return true;
}();

}  // namespace

extern "C" {

// Opens the explorer on these `length` bytes of settings ("" for its last
// game), at once there or at the next look of a button screen.
EMSCRIPTEN_KEEPALIVE void chaos_offer_settings(const char* text, int length) {
    explore::offer_settings(std::string(text, static_cast<std::size_t>(length)));
}

// The build-ups' speed (an index of run_speeds, slowest first, the last
// full) and whether they start paused, as the page's controls set them:
// kept for every build-up from now, the one going on included.
EMSCRIPTEN_KEEPALIVE void chaos_run_choices(int speed, int paused) {
    chosen_run_speed = std::clamp(speed, 0, full_speed);
    if (chosen_run_speed != full_speed) slow_run_speed = chosen_run_speed;
    start_paused = paused != 0;
}

// Ctrl+C or the bar's Copy settings: the settings text of what is shown
// goes to the page (js_copy).
EMSCRIPTEN_KEEPALIVE void chaos_copy_shown() { gfx::copy_shown(); }

// Lines of tab-separated fields: "rule" name title description, "colour"
// name description and 1 where it shades by hits, "shade" the hits it
// starts at and its colour as #rrggbb, "preset" name title, "jump" as written.
EMSCRIPTEN_KEEPALIVE const char* chaos_explorer_tables() {
    static const std::string tables = [] {
        std::string t;
        for (const auto& r : explore::rule_table)
            t += std::string("rule\t") + r.name + "\t" + r.title + "\t" + r.description + "\n";
        for (const auto& c : explore::colouring_table)
            t += std::string("colour\t") + c.name + "\t" + c.description + "\t" + (c.counts_hits ? "1" : "0") + "\n";
        for (int level = 0; level < explore::hits_shade_count; ++level) {
            const gfx::Rgb rgb = gfx::palette[explore::hits_shades[level]];
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
            t += "shade\t" + std::to_string(1 << level) + (level == explore::hits_shade_count - 1 ? "+" : "") + "\t" +
                 colour + "\n";
        }
        for (const auto& p : explore::preset_table) t += std::string("preset\t") + p.name + "\t" + p.title + "\n";
        for (int j = explore::min_jump;; j = explore::step_jump(j, 1)) {
            t += "jump\t" + explore::write_jump(j) + "\n";
            if (explore::step_jump(j, 1) == j) break;
        }
        return t;
    }();
    return tables.c_str();
}
}
