// The explorer: a game of one's own. The picture on the left (a press there
// sets the starting point, or places a target), the controls on the right,
// the rule, the settings text and what was changed below. Start draws the
// game over the whole window, as a drawing draws itself; a press then comes
// back here.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "explore/link.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "kit/kit.h"
#include "screens.h"

namespace {

using namespace explore;

enum class Control {
    preset,
    targets,
    centre,
    midpoints,
    jump,
    rule,
    k,
    colouring,
    moves,
    seed,
    place,
    start,
    save,
    back
};

struct ControlRow {
    Control control;
    const char* keys;  // a toggle's key, or a stepper's keys down and up
    bool stepper;      // two buttons, down and up, or one
};

// The controls in screen order, top to bottom: the order of Control.
constexpr ControlRow control_table[] = {
    {Control::preset, "pP", true},    {Control::targets, "-+", true},   {Control::centre, "c", false},
    {Control::midpoints, "m", false}, {Control::jump, "jJ", true},      {Control::rule, "rR", true},
    {Control::k, "kK", true},         {Control::colouring, "oO", true}, {Control::moves, "nN", true},
    {Control::seed, "dD", true},      {Control::place, "a", false},     {Control::start, "g", false},
    {Control::save, "w", false},      {Control::back, "b", false},
};

static_assert([] {
    for (int i = 0; i < static_cast<int>(std::size(control_table)); ++i)
        if (control_table[i].control != static_cast<Control>(i)) return false;
    return true;
}());

// The picture's frame, and the picture inside it at 7/10 of the page.
constexpr int view_left = 10, view_top = 10, view_size = 700;
constexpr int column_left = 725, column_right = 992;
constexpr int row_top = 8, row_height = 58, button_top = 24, button_height = 30, button_width = 34;

struct Button {
    Control control;
    int direction;  // -1, +1, or 0 for a toggle
    HoverButton zone;
};

std::vector<Button> make_buttons() {
    std::vector<Button> buttons;
    for (const ControlRow& row : control_table) {
        const int i = static_cast<int>(&row - control_table);
        const int top = row_top + i * row_height + button_top, bottom = top + button_height;
        const Screen target = row.control == Control::back ? Screen::menu : Screen::explorer;
        const auto zone = [&](int left, int right) {
            return HoverButton{left, top, right, bottom, left, top, right, bottom, target};
        };
        if (row.stepper) {
            buttons.push_back({row.control, -1, zone(column_left, column_left + button_width)});
            buttons.push_back({row.control, +1, zone(column_right - button_width, column_right)});
        } else {
            buttons.push_back({row.control, 0, zone(column_left, column_right)});
        }
    }
    return buttons;
}

const std::vector<Button>& buttons() {
    static const std::vector<Button> all = make_buttons();
    return all;
}
const std::vector<HoverButton>& zones() {
    static const std::vector<HoverButton> all = [] {
        std::vector<HoverButton> z;
        for (const Button& b : buttons()) z.push_back(b.zone);
        return z;
    }();
    return all;
}

int preset_index(const Game& game) {
    for (const Preset& p : preset_table)
        if (read_settings(std::string("preset=") + p.name).game == game)
            return static_cast<int>(&p - preset_table.data());
    return -1;
}

class Explorer {
public:
    explicit Explorer(const Reading& reading) : game_(reading.game), said_(reading.changes) { picture_changed(); }

    // The explorer's page, drawn anew.
    void draw() {
        setactivepage(0);
        setvisualpage(0);
        screen_reset();
        setcolor(8);
        rectangle(view_left - 1, view_top - 1, view_left + view_size, view_top + view_size);
        for (int y = 0; y < view_size; ++y)
            for (int x = 0; x < view_size; ++x)
                if (const int c = view_[static_cast<std::size_t>(y) * view_size + x]; c != 3)
                    putpixel(view_left + x, view_top + y, c);
        for (const ControlRow& row : control_table) draw_row(row);
        for (const Button& b : buttons()) draw_button(b);
        if (lit_) inner_frame(*lit_, 1);
        draw_words();
    }

    // What the controls do; false for Back.
    bool act(Control control, int direction) {
        const int n = vertex_count(game_);
        switch (control) {
            case Control::preset: {
                const int count = static_cast<int>(preset_table.size());
                const int now = preset_index(game_);
                const int next = now < 0 ? (direction > 0 ? 0 : count - 1) : (now + direction + count) % count;
                apply(std::string("preset=") + preset_table[next].name + " seed=" + std::to_string(game_.seed) +
                      " start=" + std::to_string(game_.start.x) + "," + std::to_string(game_.start.y));
                return true;
            }
            case Control::targets:
                if (!game_.placed.empty() || game_.look != Look::plain || !game_.maps.empty()) {
                    game_.placed.clear();
                    game_.maps.clear();
                    game_.look = Look::plain;
                    game_.vertices = std::clamp(n, min_vertices, max_vertices);
                }
                game_.vertices = std::clamp(game_.vertices + direction, min_vertices, max_vertices);
                break;
            case Control::centre: game_.centre = !game_.centre; break;
            case Control::midpoints: game_.midpoints = !game_.midpoints; break;
            case Control::jump: game_.jump = step_jump(game_.jump, direction); break;
            case Control::rule:
                game_.rule = static_cast<Rule>(cycle(static_cast<int>(game_.rule), direction, rule_table.size()));
                break;
            case Control::k: game_.k = std::clamp(game_.k + direction, 1, n - 1); break;
            case Control::colouring:
                game_.colouring =
                    static_cast<Colouring>(cycle(static_cast<int>(game_.colouring), direction, colouring_table.size()));
                break;
            case Control::moves: game_.moves = step_moves(game_.moves, direction); break;
            case Control::seed: game_.seed += static_cast<std::uint32_t>(direction); break;
            case Control::place:
                placing_ = !placing_;
                if (placing_)
                    placed_.clear();
                else if (placed_.size() >= static_cast<std::size_t>(min_vertices))
                    place(placed_);
                settle();
                said_ = placing_ ? "Press in the picture to place 3 to 12 targets, then Place again."
                        : placed_.size() < static_cast<std::size_t>(min_vertices)
                            ? "Fewer than 3 placed: the targets are as they were."
                            : "";
                redraw_words();
                return true;
            case Control::start: start(); return true;
            case Control::save:
                // The game's picture, shown whole for the moment it is saved.
                setvisualpage(1);
                gfx::save_picture();
                setvisualpage(0);
                return true;
            case Control::back: return false;
        }
        settle();
        return true;
    }

    // The button under the pointer gets a second frame inside its own.
    void hover(point p) {
        const Button* now = nullptr;
        for (const Button& b : buttons())
            if (b.zone.inside(p)) now = &b;
        if (now == lit_) return;
        if (lit_) inner_frame(*lit_, 3);
        if (now) inner_frame(*now, 1);
        lit_ = now;
    }

    // A press in the picture: a target placed, or the starting point.
    void press_in_view(point p) {
        const point at{(p.x - view_left) * 10 / 7, (p.y - view_top) * 10 / 7};
        if (placing_) {
            placed_.push_back(at);
            said_ = std::to_string(placed_.size()) + " placed";
            if (placed_.size() == static_cast<std::size_t>(max_vertices))
                act(Control::place, 0);
            else
                redraw_words();
            return;
        }
        game_.start = at;
        settle();
    }

    const Game& game() const { return game_; }

    static bool in_view(point p) {
        return p.x >= view_left && p.y >= view_top && p.x < view_left + view_size && p.y < view_top + view_size;
    }

    // Settings from outside (the page's form): the game they read as.
    void apply(const std::string& text) {
        const Reading r = read_settings(text);
        game_ = r.game;
        said_ = r.changes;
        placing_ = false;
        picture_changed();
        draw();
        say();
    }

    void say() const {
        const std::string text = write_settings(game_);
        tell_settings(text);
        const RuleRow& rule = row_of(game_.rule);
        announce((text + ". " + rule.title + ": " + rule.description + (said_.empty() ? "" : " Changed: " + said_) +
                  (drawn_.empty() ? ". Press Start, or G, to draw." : ". Drawn, picture " + drawn_ + "."))
                     .c_str());
    }

private:
    static int cycle(int value, int direction, std::size_t count) {
        const int n = static_cast<int>(count);
        return (value + direction + n) % n;
    }
    static int step_moves(int moves, int direction) {
        int power = min_moves;
        if (direction > 0) {
            while (power <= moves && power < max_moves) power *= 10;
            return std::min(power, max_moves);
        }
        while (power * 10 < moves) power *= 10;
        return power;
    }

    void place(const std::vector<point>& points) {
        game_.placed = points;
        game_.look = Look::plain;
    }

    // After a change by a control: the nearest valid game, the picture
    // of its setup, the page and the words.
    void settle() {
        const Reading r = read_settings(write_settings(game_));
        game_ = r.game;
        said_ = r.changes;
        picture_changed();
        draw();
        say();
    }

    // The picture on page 1 (the setup, or the whole game once drawn)
    // shrunk into the view: a view pixel shows the first of its page pixels
    // not of the page's cyan.
    void take_view() {
        const gfx::Page& page = gfx::page(1);
        view_.assign(static_cast<std::size_t>(view_size) * view_size, 3);
        for (int y = 0; y < view_size; ++y)
            for (int x = 0; x < view_size; ++x) {
                std::uint8_t c = 3;
                for (int sy = y * 10 / 7; c == 3 && sy < (y + 1) * 10 / 7 + ((y + 1) * 10 % 7 != 0); ++sy)
                    for (int sx = x * 10 / 7; c == 3 && sx < (x + 1) * 10 / 7 + ((x + 1) * 10 % 7 != 0); ++sx)
                        if (sx < page.width && sy < page.height) c = page.at(sx, sy);
                view_[static_cast<std::size_t>(y) * view_size + x] = c;
            }
    }

    void picture_changed() {
        drawn_.clear();
        setactivepage(1);
        draw_setup(game_);
        take_view();
    }

    void start() {
        setactivepage(1);
        setvisualpage(1);
        const bool stuck = play_game(game_, "Press anywhere to return to the explorer.");
        drawn_ = fingerprint();
        press_wait();
        take_view();
        said_ = stuck ? "The point was stuck: every jump from it lands in the region." : "";
        draw();
        say();
    }

    static const char* caption_of(Control control) {
        switch (control) {
            case Control::preset: return "Preset";
            case Control::targets: return "Targets";
            case Control::centre: return "Centre";
            case Control::midpoints: return "Midpoints";
            case Control::jump: return "Jump";
            case Control::rule: return "Rule";
            case Control::k: return "k, for Not k round";
            case Control::colouring: return "Colour";
            case Control::moves: return "Moves";
            case Control::seed: return "Seed";
            case Control::place: return "Place targets";
            case Control::start:
            case Control::save:
            case Control::back: return "";
        }
        return "";
    }

    std::string value_of(Control control) const {
        switch (control) {
            case Control::preset: {
                const int i = preset_index(game_);
                return i < 0 ? "your own" : preset_table[i].name;
            }
            case Control::targets:
                return std::to_string(vertex_count(game_)) +
                       (!game_.maps.empty() ? " maps" : game_.placed.empty() ? "" : " placed");
            case Control::centre: return game_.centre ? "on" : "off";
            case Control::midpoints: return game_.midpoints ? "on" : "off";
            case Control::jump: return write_jump(game_.jump);
            case Control::rule: return row_of(game_.rule).title;
            case Control::k: return row_of(game_.rule).uses_k ? std::to_string(game_.k) : "-";
            case Control::colouring: return row_of(game_.colouring).name;
            case Control::moves: return write_moves(game_.moves);
            case Control::seed: return std::to_string(game_.seed);
            case Control::place: return placing_ ? "placing: press the picture" : "off";
            case Control::start: return "Start";
            case Control::save: return "Save picture";
            case Control::back: return "<- Back";
        }
        return "";
    }

    void draw_row(const ControlRow& row) const {
        const int i = static_cast<int>(&row - control_table);
        const int y = row_top + i * row_height;
        setcolor(8);
        settextstyle(3, 0, 2);
        if (*caption_of(row.control)) {
            std::string caption = std::string(caption_of(row.control)) + "  (" + row.keys[0];
            if (row.stepper) caption += std::string(" ") + row.keys[1];
            outtextxy(column_left, y, (caption + ")").c_str());
        }
        std::string value = value_of(row.control);
        if (!*caption_of(row.control)) value += std::string("  (") + row.keys + ")";
        const int inner =
            row.stepper ? column_right - column_left - 2 * button_width - 8 : column_right - column_left - 8;
        while (value.size() > 1 && textwidth(value.c_str()) > inner) value.pop_back();
        const int x = (column_left + column_right - textwidth(value.c_str())) / 2;
        outtextxy(x, y + button_top + 4, value.c_str());
    }

    static void inner_frame(const Button& b, int colour) {
        setcolor(colour);
        rectangle(b.zone.left + 2, b.zone.top + 2, b.zone.right - 2, b.zone.bottom - 2);
    }

    static void draw_button(const Button& b) {
        setcolor(8);
        rectangle(b.zone.frame_left, b.zone.frame_top, b.zone.frame_right, b.zone.frame_bottom);
        if (b.direction == 0) return;
        // A minus, or a plus.
        const int cx = (b.zone.left + b.zone.right) / 2, cy = (b.zone.top + b.zone.bottom) / 2;
        for (int d = -1; d <= 1; ++d) {
            line(cx - 10, cy + d, cx + 10, cy + d);
            if (b.direction > 0) line(cx + d, cy - 10, cx + d, cy + 10);
        }
    }

    // `text` in lines no wider than the picture, broken at spaces, from y
    // on; returns the y after them.
    static int wrapped(const std::string& text, int y) {
        for (std::size_t from = 0; from < text.size(); y += 24) {
            std::size_t to = text.size();
            while (to > from + 1 && textwidth(text.substr(from, to - from).c_str()) > view_size) {
                const std::size_t space = text.rfind(' ', to - 1);
                to = space != std::string::npos && space > from ? space : to - 1;
            }
            outtextxy(view_left, y, text.substr(from, to - from).c_str());
            from = to;
            while (from < text.size() && text[from] == ' ') ++from;
        }
        return y;
    }

    void draw_words() const {
        setcolor(8);
        settextstyle(3, 0, 2);
        const RuleRow& rule = row_of(game_.rule);
        int y = wrapped(std::string(rule.title) + ": " + rule.description, 722);
        y = wrapped(std::string("Colour: ") + row_of(game_.colouring).description, y);
        y = wrapped(write_settings(game_), y + 8);
        y = wrapped(said_.empty() ? "Press in the picture to set the starting point." : said_, y + 8);
        // The same picture on every device gives the same fingerprint.
        if (!drawn_.empty()) y = wrapped("Picture " + drawn_ + ", the same for these settings anywhere.", y);
        wrapped("Tab and the arrows: the controls. Enter presses. Escape: back.", std::max(y + 8, 966));
    }

    void redraw_words() {
        // The page's cyan under the words.
        setcolor(3);
        for (int y = 720; y < 1000; ++y) line(0, y, view_left + view_size, y);
        draw_words();
    }

    Game game_;
    std::string said_;
    std::string drawn_;  // the fingerprint of the game drawn for these settings
    bool placing_ = false;
    std::vector<point> placed_;
    std::vector<std::uint8_t> view_;
    const Button* lit_ = nullptr;
};

// The game the explorer last showed in this session.
Reading& last_reading() {
    static Reading reading = read_settings("preset=triangle");
    return reading;
}

}  // namespace

Screen explorer() {
    // Settings offered empty ask only for the explorer, on its last game.
    if (const auto offered = take_offered_settings(); offered && !offered->empty())
        last_reading() = read_settings(*offered);
    Explorer view(last_reading());
    view.draw();
    view.say();
    for (;;) {
        const Button* pressed = nullptr;
        {
            const ButtonKeys keys(zones());
            const std::vector<HoverButton>& z = zones();
            static std::string shortcut_keys = [] {
                std::string all;
                for (const ControlRow& row : control_table) all += row.keys;
                return all;
            }();
            while (!pressed) {
                // The one look at the window in a pass (a quiet one waits for
                // the next event), so that the pointer is read where a press
                // was made.
                const bool down = mousedown();
                const point p = pointer();
                if (const auto offered = take_offered_settings(); offered && !offered->empty()) view.apply(*offered);
                view.hover(p);
                if (const HoverButton* k = keys.take()) pressed = &buttons()[static_cast<std::size_t>(k - z.data())];
                if (const int c = gfx::take_shortcut(shortcut_keys.c_str())) {
                    for (const Button& b : buttons()) {
                        const ControlRow& row = control_table[static_cast<int>(b.control)];
                        const int key_index = b.direction > 0 ? 1 : 0;
                        if (row.keys[key_index] == c) pressed = &b;
                    }
                }
                if (!pressed && down) {
                    if (Explorer::in_view(p)) view.press_in_view(p);
                    for (const Button& b : buttons())
                        if (b.zone.inside(p)) pressed = &b;
                }
            }
        }
        if (!view.act(pressed->control, pressed->direction)) break;
    }
    last_reading() = {view.game(), ""};
    tell_settings("");
    return Screen::menu;
}
