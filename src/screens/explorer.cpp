// The explorer: a game of one's own. The picture on the left (a press there
// sets the starting point, or places a target), the controls on the right,
// the rule, the settings text and what was changed below. Start draws the
// game over the whole window, as a drawing draws itself; a press then comes
// back here.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "explore/link.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "explore/zoom.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "screens.h"

namespace {

using namespace explore;

class Explorer;

// What follows a press of a control: the game it changed settled (the
// nearest valid game, its picture, the page and the words), or nothing more.
enum class Then { settle, stay };

struct ControlRow {
    const char* name;  // over its buttons, or on the one button of a row that shows no value
    const char* keys;  // a toggle's key, or a stepper's keys down and up
    bool stepper;      // two buttons, down and up, or one
    std::string (*value)(const Explorer&);  // under the name, on the buttons; or none
    Then (*act)(Explorer&, int direction);  // -1 or +1 for a stepper, 0 for a toggle; none: it leaves
};

// The picture's frame, and the picture inside it at 7/10 of the page.
constexpr int view_left = 10, view_top = 10, view_size = 700;
constexpr int page_size = 1000;  // a page's width and height, in its pixels
constexpr int column_left = 725, column_right = 992;
// Row i starts at 8 + 58 * i with its caption, and its button lies 24 below that and is 30 high,
// which leaves 4 pixels before the next row. The fourteenth row's button therefore runs from 786
// to 816.
constexpr int row_top = 8, row_height = 58, button_top = 24, button_height = 30, button_width = 34;

struct Button {
    const ControlRow* row;
    int direction;  // -1, +1, or 0 for a toggle
    HoverButton zone;
};

// The controls in screen order, top to bottom, and their buttons.
std::span<const ControlRow> control_table();
const std::vector<Button>& buttons();
const std::vector<HoverButton>& zones();

// The preset the game is, whatever part of it is shown and wherever its
// build-up pauses. Each preset is read once: reading one of maps finds its
// attractor's box, too slow for every look of the screen.
int preset_index(const Game& game) {
    static const std::vector<Game> preset_games = [] {
        std::vector<Game> games;
        for (const Preset& p : preset_table) games.push_back(read_settings(std::string("preset=") + p.name).game);
        return games;
    }();
    Game whole = game;
    whole.view = View{};
    whole.copies = 0;
    whole.pause_at = -1;
    const auto found = std::find(preset_games.begin(), preset_games.end(), whole);
    return found == preset_games.end() ? -1 : static_cast<int>(found - preset_games.begin());
}

class Explorer {
public:
    explicit Explorer(const Reading& reading)
        : game_(reading.game), said_(reading.changes), read_cut_(reading.changes), read_(reading.every_change) {
        shown_ = game_;
        picture_changed();
    }

    // The explorer's page; in a window that shows the picture alone, the
    // picture's own page, or a copy of it with the copies over it. It is
    // drawn whole when it is shown again (at first, after a build-up, back
    // from the picture alone), and after a change only where the change
    // changed it: the page then holds exactly what drawing it whole gives,
    // and the window composes no more of it than changed.
    void draw() {
        if (overlaid()) {
            page_drawn_ = false;
            setactivepage(0);
            copy_picture();
            draw_copies();
            draw_placed();
            setvisualpage(0);
            return;
        }
        if (alone_) {
            // Page 1 drawn anew while shown is shown at the next frame.
            page_drawn_ = false;
            if (getvisualpage() != 1) setvisualpage(1);
            return;
        }
        setactivepage(0);
        if (page_drawn_ && getvisualpage() == 0) {
            redraw_picture();
            for (const ControlRow& row : control_table())
                if (row_value(row) != row_values_[static_cast<std::size_t>(row_index(row))]) redraw_row(row);
            redraw_words();
            return;
        }
        setvisualpage(0);
        screen_reset();
        setcolor(8);
        rectangle(view_left - 1, view_top - 1, view_left + view_size, view_top + view_size);
        for (int y = 0; y < view_size; ++y)
            for (int x = 0; x < view_size; ++x)
                if (const int c = view_[static_cast<std::size_t>(y) * view_size + x]; c != 3)
                    putpixel(view_left + x, view_top + y, c);
        draw_copies();
        draw_placed();
        for (const ControlRow& row : control_table()) draw_row(row);
        for (const Button& b : buttons()) draw_button(b);
        if (lit_) inner_frame(*lit_, 1);
        words_shown_.clear();
        redraw_words();
        page_drawn_ = true;
    }

    // The picture's view: a wheel's turn or a pinch over the picture
    // magnifies around the point under it, z and Z by two at its centre, 0
    // shows the whole; the game is drawn anew at once. y shows the copies
    // of the whole it is made of, one level, two, then none.
    void zoom_at(point p, int thousandths) { zoom_around(shown_at(p), thousandths); }
    // The same around a pixel of the view shown.
    void zoom_around(std::pair<double, double> shown, int thousandths) {
        // The page point under it, kept where it is.
        const auto [x, y] = page_point(shown);
        const std::int64_t to = std::clamp<std::int64_t>(game_.view.zoom * thousandths / 1000, zoom_unit, max_zoom);
        const double by = static_cast<double>(to) / static_cast<double>(game_.view.zoom);
        const double cx = x + (static_cast<double>(game_.view.x) / view_unit - x) / by,
                     cy = y + (static_cast<double>(game_.view.y) / view_unit - y) / by;
        set_view({std::llround(cx * view_unit), std::llround(cy * view_unit), to});
    }
    void view_key(int key) {
        const std::pair<double, double> centre{500, 500};
        if (key == 'z') zoom_around(centre, 2000);
        if (key == 'Z') zoom_around(centre, 500);
        if (key == '0') set_view(View{});
        if (key == 'y') {
            game_.copies = (game_.copies + 1) % (max_copy_levels + 1);
            draw();
            say();
        }
    }

    // A press of a control's button.
    void act(const ControlRow& row, int direction) {
        if (row.act(*this, direction) == Then::settle) settle();
    }

    // The window now shows the picture alone, or the picture and the
    // controls again: the page follows.
    void follow_window() {
        if (gfx::picture_alone() == alone_) return;
        alone_ = !alone_;
        lit_ = nullptr;
        draw();
    }
    bool alone() const { return alone_; }
    // The picture alone with its copies outlined over it, or the targets
    // being placed marked: page 0 shows a copy of the picture's page, which
    // keeps the game's own pixels.
    bool overlaid() const { return alone_ && (game_.copies > 0 || placing_); }

    // The button under the pointer gets a second frame inside its own.
    void hover(point p) {
        if (alone_) return;
        const Button* now = nullptr;
        for (const Button& b : buttons())
            if (b.zone.inside(p)) now = &b;
        if (now == lit_) return;
        if (lit_) inner_frame(*lit_, 3);
        if (now) inner_frame(*now, 1);
        lit_ = now;
    }

    // The page pixel under p, in the view shown.
    point page_at(point p) const {
        const auto shown = shown_at(p);
        const auto [x, y] = page_point(shown);
        const point at = game_.view.whole() ? point{static_cast<int>(shown.first), static_cast<int>(shown.second)}
                                            : point{static_cast<int>(x), static_cast<int>(y)};
        return {std::clamp(at.x, 0, 999), std::clamp(at.y, 0, 999)};
    }

    // A press in the picture: a target placed, or the starting point.
    void press_in_view(point p) {
        const point at = page_at(p);
        if (placing_) {
            placed_.push_back(at);
            draw_placed();
            said_ = std::to_string(placed_.size()) + " placed";
            if (placed_.size() == static_cast<std::size_t>(max_vertices)) {
                toggle_placing();
            } else {
                redraw_words();
                say();
            }
            return;
        }
        pressed_at_ = p;
        start_before_press_ = game_.start;
        undo_before_press_ = undone_.size();
        game_.start = at;
        settle();
    }

    // Every drag in the picture comes here, from `from` by (dx, dy): one that
    // starts on a vertex or the starting point moves it, the picture
    // following; any other over a magnified picture pans it. The press that
    // began a drag set no starting point, and a drag is undone whole.
    void drag(point from, int dx, int dy) {
        const point to{from.x + dx, from.y + dy};
        if (moving_ && moving_->to == from) {
            moving_->to = to;
            continuing_ = true;
            move_picked(moving_->picked, page_at(to));
            continuing_ = false;
            return;
        }
        moving_.reset();
        if (!(panned_to_ && *panned_to_ == from)) {
            // The starting point where it was before the press that began the drag.
            const point start = pressed_at_ && *pressed_at_ == from ? start_before_press_ : game_.start;
            if (const std::optional<int> picked = picked_at(from, start)) {
                forget_press(from);
                moving_ = Moving{*picked, to};
                move_picked(*picked, page_at(to));
                return;
            }
        }
        if (game_.view.whole()) return;
        forget_press(from);
        panned_to_ = to;
        const double by = static_cast<double>(view_unit) * zoom_unit / static_cast<double>(game_.view.zoom) *
                          page_size / view_frame().size;
        set_view({game_.view.x - std::llround(dx * by), game_.view.y - std::llround(dy * by), game_.view.zoom});
    }

    // The keyboard's way to move what a drag moves: V picks the starting
    // point, then each vertex in turn by letter, then nothing; while one is
    // picked the arrows move it a page pixel (ten with Shift) and Escape
    // lets it go.
    bool picking() const { return picked_.has_value(); }
    void pick_next() {
        const int n = game_.maps.empty() ? vertex_count(game_) : 0;
        picked_ = !picked_ ? std::optional<int>(picked_start) : *picked_ + 1 < n ? std::optional<int>(*picked_ + 1)
                                                                                  : std::nullopt;
        said_ = picked_ ? picked_words() : "";
        redraw_words();
        say_game();
    }
    void let_go() {
        picked_.reset();
        said_ = "";
        redraw_words();
        say_game();
    }
    void move_picked_by(int dx, int dy) {
        const point at = picked_point(*picked_);
        // Held, the moves of one thing are one change to undo.
        continuing_ = moved_by_keys_ == picked_;
        move_picked(*picked_, {std::clamp(at.x + dx, 0, 999), std::clamp(at.y + dy, 0, 999)});
        continuing_ = false;
        moved_by_keys_ = picked_;
        said_ = picked_words();
        redraw_words();
        say_game();
    }

    const Game& game() const { return game_; }

    // The settings field: T opens it with the game's settings text.
    bool typing() const { return field_.has_value(); }
    // In a game of maps the caret starts after the last map, where one more
    // is typed ("/a,b,c,d,e,f").
    void open_field() {
        // Alone, the picture has no room for the field: the page's own takes the typing.
        if (alone_ && ask_for_field()) return;
        field_ = write_settings(game_);
        caret_ = game_.maps.empty() ? field_->size() : field_->find(' ');
        redraw_words();
        announce(("Settings text: " + *field_ + ". Type or paste, Enter applies, Escape closes.").c_str());
    }
    void close_field() {
        field_.reset();
        redraw_words();
    }
    // A key typed into the open field: characters and a paste go in at the
    // caret, Backspace takes the one before it, the arrows move it, Enter
    // applies the text as the command line reads it, Escape closes.
    void type(int key) {
        std::string& text = *field_;
        const auto insert = [&](std::string_view typed) {
            for (char c : typed) {
                if (text.size() >= max_field) break;
                if (c == '\n' || c == '\r' || c == '\t') c = ' ';
                if (c < 32 || c > 126) continue;  // one line of plain characters
                text.insert(caret_++, 1, c);
            }
        };
        if (key == 13) {
            const std::string typed = text;
            field_.reset();
            apply(read_settings(typed));
            return;
        }
        if (key == 27) {
            close_field();
            say();
            return;
        }
        if (key == 8 && caret_ > 0) text.erase(--caret_, 1);
        else if (key == gfx::key_left && caret_ > 0) --caret_;
        else if (key == gfx::key_right && caret_ < text.size()) ++caret_;
        else if (key == gfx::key_paste) insert(gfx::clipboard_text());
        else if (key < 256) insert(std::string(1, static_cast<char>(key)));
        redraw_words();
    }

    bool in_view(point p) const {
        return alone_ ||
               (p.x >= view_left && p.y >= view_top && p.x < view_left + view_size && p.y < view_top + view_size);
    }

    // Settings from outside (the page's form): the game they read as.
    void apply(const Reading& reading) {
        placing_ = false;
        take(reading);
    }

    // Back to the game before the last change (`back`), or on to the one
    // undone last: drawn again, and said.
    void undo(bool back) {
        std::vector<Game>& from = back ? undone_ : redone_;
        std::vector<Game>& to = back ? redone_ : undone_;
        if (from.empty()) {
            said_ = back ? "Nothing to undo." : "Nothing to redo.";
            redraw_words();
            say_game();
            return;
        }
        to.push_back(shown_);
        shown_ = from.back();
        from.pop_back();
        placing_ = false;
        take({shown_,
              back ? "Undone: u or Ctrl+Z goes further back, U or Ctrl+Shift+Z forward again."
                   : "Redone: U or Ctrl+Shift+Z goes further, u or Ctrl+Z back.",
              ""});
    }

    void say() {
        unsaid_ = false;
        tell_settings(write_settings(game_));
        say_game();
    }
    // The last change, if it is still to be said.
    void say_unsaid() {
        if (unsaid_) say();
    }

    // For screen readers: the game, what changed, and whether it is drawn.
    void say_game() const {
        const int preset = preset_index(game_);
        tell_notes({preset < 0 ? "" : preset_table[static_cast<std::size_t>(preset)].name,
                    said_ == read_cut_ ? read_ : said_, drawn_, view_words(), placing_});
        const RuleRow& rule = row_of(game_.rule);
        announce((write_settings(game_) + ". " + rule.title + ": " + rule.description + (said_.empty() ? "" : " Changed: " + said_) +
                  (drawn_.empty() ? ". Drawing." : ". Drawn, picture " + drawn_ + ".") +
                  " Start, or G, builds it up.")
                     .c_str());
    }

    // While the picture fills in: a few milliseconds of its moves, the view
    // following them, no more than a frame's share; once they are all made,
    // in a frame of its own, its fingerprint and words.
    void fill_some() {
        // A change is said to the page (its settings text, its notes, its
        // words) in the frame after the change's own: the page's form and
        // address are work of their own.
        if (unsaid_) {
            if (gfx::frame_spent()) {
                gfx::work_waiting();
                return;
            }
            say_unsaid();
        }
        if (!filling_) return;
        if (gfx::frame_spent()) {
            gfx::work_waiting();
            return;
        }
        const std::uint64_t began = gfx::clock_ms();
        const bool moving = !filling_->done();
        setactivepage(1);
        changed_.clear();
        for (int made = 0; made < fill_moves && filling_->more(fill_batch, changed_); made += fill_batch)
            if (gfx::clock_ms() >= began + fill_ms || gfx::frame_spent()) break;
        setactivepage(0);
        const gfx::Page& page = gfx::page(1);  // read once: a slice may change thousands of pixels
        for (const point& p : changed_) view_changed(page, p);
        if (overlaid())
            for (const point& p : changed_) putpixel(p.x, p.y, page.at(p.x, p.y));
        // The copies and the targets being placed stay over the picture.
        if (!changed_.empty()) {
            draw_copies();
            draw_placed();
        }
        if (moving) {
            gfx::work_waiting(filling_->done());
            return;
        }
        if (const std::string refused = refused_share(filling_->refused(), game_.moves); !refused.empty())
            said_ = refused;
        filling_.reset();
        drawn_ = fingerprint(1);
        // The view has followed every pixel the moves and the counter changed.
        if (overlaid()) copy_picture();
        draw_copies();
        redraw_words();
        say_game();
    }

private:
    static constexpr std::size_t max_field = 4096;
    // A slice of the filling picture: batches of moves until a few
    // milliseconds have gone, and no more moves than a headless clock allows.
    static constexpr int fill_batch = 4096, fill_moves = 1 << 17, fill_ms = 4;
    // The settings field's rows, over the words.
    static constexpr int field_top = 720, field_bottom = 792;

    friend std::span<const ControlRow> control_table();

    void next_preset(int direction) {
        const int count = static_cast<int>(preset_table.size());
        const int now = preset_index(game_);
        const int next = now < 0 ? (direction > 0 ? 0 : count - 1) : (now + direction + count) % count;
        apply(read_settings(std::string("preset=") + preset_table[next].name + " seed=" + std::to_string(game_.seed) +
                            " start=" + std::to_string(game_.start.x) + "," + std::to_string(game_.start.y)));
    }

    void step_targets(int direction) {
        if (!game_.placed.empty() || game_.look != Look::plain || !game_.maps.empty()) {
            game_.vertices = std::clamp(vertex_count(game_), min_vertices, max_vertices);
            game_.placed.clear();
            game_.maps.clear();
            game_.look = Look::plain;
        }
        game_.vertices = std::clamp(game_.vertices + direction, min_vertices, max_vertices);
    }

    // Place on: the presses in the picture place targets; off: they are
    // the game's, if enough.
    void toggle_placing() {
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
        say();
    }

    void save() {
        // The game's picture, shown whole for the moment it is saved.
        setvisualpage(1);
        gfx::save_picture();
        setvisualpage(alone_ && !overlaid() ? 1 : 0);
    }

    // The row `direction` from `value`'s, of a table of `count`, round.
    template <typename Index>
    static Index cycled(Index value, int direction, std::size_t count) {
        const int n = static_cast<int>(count);
        return static_cast<Index>((static_cast<int>(value) + direction + n) % n);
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

    // Changes game_ and nothing else; the caller runs settle() to check and show it.
    void place(const std::vector<point>& points) {
        game_.placed = points;
        game_.look = Look::plain;
    }

    // After a change by a control: the nearest valid game, the picture
    // of its setup, the page and the words.
    void settle() { take(normalise(game_)); }

    void take(const Reading& reading) {
        // Each change can be undone: the game before it is kept, once for
        // all the steps of one drag.
        if (!(reading.game == shown_)) {
            if (!continuing_) {
                undone_.push_back(shown_);
                if (undone_.size() > max_undo) undone_.erase(undone_.begin());
                redone_.clear();
            }
            shown_ = reading.game;
        }
        game_ = reading.game;
        said_ = read_cut_ = reading.changes;
        read_ = reading.every_change;
        picture_changed();
        draw();
        unsaid_ = true;
    }

    // The picture on page 1 (the setup, or the whole game once drawn)
    // shrunk into the view: a view pixel shows the first of its page pixels
    // not of the page's cyan (view_pixel), here found a page row at a time,
    // the cyan passed over eight pixels at once.
    void take_view() {
        const gfx::Page& page = gfx::page(1);
        view_.assign(static_cast<std::size_t>(view_size) * view_size, 3);
        const int width = std::min(page.width, page_size), height = std::min(page.height, page_size);
        const auto eight_cyan = [](const std::uint8_t* at) {
            std::uint64_t eight;
            std::memcpy(&eight, at, sizeof eight);
            return eight == 0x0303030303030303u;
        };
        for (int y = 0; y < view_size; ++y) {
            std::uint8_t* shown = &view_[static_cast<std::size_t>(y) * view_size];
            for (int sy = view_first(y); sy < std::min(view_end(y), height); ++sy) {
                const std::uint8_t* row = &page.pixels[static_cast<std::size_t>(sy) * page.width];
                for (int sx = 0; sx < width; ++sx) {
                    if (sx + 8 <= width && eight_cyan(row + sx)) {
                        sx += 7;
                        continue;
                    }
                    if (row[sx] == 3) continue;
                    const auto [first, last] = view_columns()[static_cast<std::size_t>(sx)];
                    for (int x = first; x <= last; ++x)
                        if (shown[x] == 3) shown[x] = row[sx];
                }
            }
        }
    }
    // Of each page column, the first and last view columns that show it.
    static const std::array<std::pair<int, int>, page_size>& view_columns() {
        static const auto columns = [] {
            std::array<std::pair<int, int>, page_size> c;
            c.fill({view_size, -1});
            for (int x = 0; x < view_size; ++x)
                for (int sx = view_first(x); sx < std::min(view_end(x), page_size); ++sx)
                    c[static_cast<std::size_t>(sx)] = {std::min(c[static_cast<std::size_t>(sx)].first, x), x};
            return c;
        }();
        return columns;
    }
    // The page pixels a view pixel shows the first of: from its first to the
    // last it reaches into, each way.
    static int view_first(int v) { return v * 10 / 7; }
    static int view_end(int v) { return (v + 1) * 10 / 7 + ((v + 1) * 10 % 7 != 0); }
    static std::uint8_t view_pixel(const gfx::Page& page, int x, int y) {
        std::uint8_t c = 3;
        for (int sy = view_first(y); c == 3 && sy < view_end(y); ++sy)
            for (int sx = view_first(x); c == 3 && sx < view_end(x); ++sx)
                if (sx < page.width && sy < page.height) c = page.at(sx, sy);
        return c;
    }
    // Page 1's pixel p may have changed: the view pixels that show it again.
    void view_changed(const gfx::Page& page, point p) {
        const auto near = [](int page_at, int& first, int& last) {
            first = std::max(page_at * 7 / 10 - 1, 0);
            last = std::min(page_at * 7 / 10 + 1, view_size - 1);
        };
        int x0, x1, y0, y1;
        near(p.x, x0, x1);
        near(p.y, y0, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (p.x < view_first(x) || p.x >= view_end(x) || p.y < view_first(y) || p.y >= view_end(y)) continue;
                std::uint8_t& shown = view_[static_cast<std::size_t>(y) * view_size + x];
                if (const std::uint8_t c = view_pixel(page, x, y); c != shown) {
                    shown = c;
                    if (!overlaid()) putpixel(view_left + x, view_top + y, c);
                }
            }
    }

    // Where the view is shown in the window: beside the controls, or alone
    // over the whole window.
    struct Frame {
        int left, top, size;
    };
    Frame view_frame() const { return alone_ ? Frame{0, 0, page_size} : Frame{view_left, view_top, view_size}; }
    // The pixel of the view shown (page 1, the picture's page) under p.
    std::pair<double, double> shown_at(point p) const {
        const Frame f = view_frame();
        return {(p.x - f.left) * static_cast<double>(page_size) / f.size,
                (p.y - f.top) * static_cast<double>(page_size) / f.size};
    }
    // The point of the whole page at a pixel of the view shown.
    std::pair<double, double> page_point(std::pair<double, double> shown) const {
        const double zoom = static_cast<double>(game_.view.zoom) / zoom_unit;
        return {static_cast<double>(game_.view.x) / view_unit + (shown.first - 500) / zoom,
                static_cast<double>(game_.view.y) / view_unit + (shown.second - 500) / zoom};
    }

    static constexpr int picked_start = -1;  // picked: the starting point, or a vertex's letter from 0 (A)

    point picked_point(int picked) const {
        return picked == picked_start ? game_.start
                                      : targets(game_)[static_cast<std::size_t>(target_of_letter(game_, picked))];
    }

    // What a drag that starts at p picks: a vertex or the starting point
    // within 8 pixels of it, as the view shows them.
    std::optional<int> picked_at(point p, point start) const {
        const Frame shown = view_frame();
        const ViewFrame frame = ViewFrame::of(game_.view, shown.size);
        const auto near = [&](point t) {
            return std::abs(shown.left + frame.x(t.x + 0.5) - p.x) < 8 &&
                   std::abs(shown.top + frame.y(t.y + 0.5) - p.y) < 8;
        };
        const std::vector<point> all = targets(game_);
        for (int i = 0; i < static_cast<int>(all.size()) && i < vertex_count(game_); ++i)
            if (near(all[static_cast<std::size_t>(i)])) return letter_of(game_, i);
        if (near(start)) return picked_start;
        return std::nullopt;
    }

    // The picked vertex or starting point put at `at`: a vertex moved makes
    // the vertices placed ones, in their letters' order, so that each keeps
    // its letter.
    void move_picked(int picked, point at) {
        if (picked == picked_start) {
            game_.start = at;
        } else {
            const std::vector<point> all = targets(game_);
            std::vector<point> placed(static_cast<std::size_t>(vertex_count(game_)));
            for (int letter = 0; letter < static_cast<int>(placed.size()); ++letter)
                placed[static_cast<std::size_t>(letter)] = all[static_cast<std::size_t>(target_of_letter(game_, letter))];
            placed[static_cast<std::size_t>(picked)] = at;
            place(placed);
        }
        settle();
    }

    std::string picked_words() const {
        const point at = picked_point(*picked_);
        const std::string what =
            *picked_ == picked_start ? "the starting point" : std::string("target ") + static_cast<char>('A' + *picked_);
        return "Moving " + what + " at " + std::to_string(at.x) + "," + std::to_string(at.y) +
               ": the arrows, Shift for 10; V: the next; Escape: done.";
    }

    // The press that began a drag set no starting point: it is as it was,
    // and so is what undo goes back to.
    void forget_press(point from) {
        if (pressed_at_ && *pressed_at_ == from) {
            game_.start = start_before_press_;
            if (undone_.size() > undo_before_press_) {
                shown_ = undone_.back();
                undone_.pop_back();
            }
        }
        pressed_at_.reset();
    }

    // A new view, drawn as every change is, filling in from the next pass;
    // none that is the same.
    void set_view(const View& view) {
        Game next = game_;
        next.view = view;
        if (normalise(next).game.view == game_.view) return;
        game_.view = view;
        settle();
        if (const char* note = view_note(game_)) {
            said_ = note;
            redraw_words();
            say_game();
        }
    }

    // The picture's page copied to page 0, its sharper text too.
    static void copy_picture() { gfx::copy_page(1, 0); }

    // The copies over the picture, each outlined in its colour.
    void draw_copies() const {
        if (!game_.copies) return;
        const Frame shown = view_frame();
        const ViewFrame frame = ViewFrame::of(game_.view, shown.size);
        for (const Copy& c : copies(game_, game_.copies)) {
            setcolor(c.colour);
            const std::size_t n = c.outline.size();
            for (std::size_t i = 0; i < n; ++i) {
                const auto& a = c.outline[i];
                const auto& b = c.outline[(i + 1) % n];
                double ax = frame.x(a[0]), ay = frame.y(a[1]), bx = frame.x(b[0]), by = frame.y(b[1]);
                if (!clip_segment(ax, ay, bx, by, shown.size - 1, 0)) continue;
                line(shown.left + static_cast<int>(ax), shown.top + static_cast<int>(ay),
                     shown.left + static_cast<int>(bx), shown.top + static_cast<int>(by));
            }
        }
    }

    // The targets placed so far, while they are placed: each a white disc
    // in a thick dark ring, large enough to see on a phone's picture alone.
    void draw_placed() const {
        if (!placing_) return;
        const Frame shown = view_frame();
        const ViewFrame frame = ViewFrame::of(game_.view, shown.size);
        const int ring = shown.size / 70, thickness = ring / 3;
        setcolor(8);
        for (const point& p : placed_) {
            const int x = shown.left + static_cast<int>(frame.x(p.x + 0.5)),
                      y = shown.top + static_cast<int>(frame.y(p.y + 0.5));
            // Each ellipse is outlined in the drawing colour and filled white.
            for (int r = ring; r > ring - thickness; --r) fillellipse(x, y, r, r);
        }
    }

    // What the learner sees, in a sentence: the view and how to change it,
    // or what the copies are.
    std::string view_words() const {
        const View& v = game_.view;
        const std::string zoom = v.whole() ? "The whole picture" : "Magnified " + write_zoom(v.zoom) + " times";
        if (!game_.copies)
            return zoom + ". Zoom: the wheel or z, Z; 0: the whole; y: the copies it is made of.";
        const bool maps = !game_.maps.empty();
        const std::string shrink = write_jump(jump_one - game_.jump);
        if (game_.copies == 1)
            return maps ? "Each map's copy is the whole picture under that map, in its colour: the picture is their union."
                        : "Each target's copy is the whole picture shrunk to 1 - r = " + shrink +
                              " of its size towards that target, in its colour.";
        return maps ? "Each copy is made of copies again: the whole under two maps, the last in colour=last-two's colours."
                    : "Each copy is made of copies again: the whole shrunk twice, towards two targets, in colour=last-two's colours.";
    }

    // A game changed: its setup on page 1, shown in the view, and its moves
    // filling it in from the next pass on.
    void picture_changed() {
        drawn_.clear();
        setactivepage(1);
        filling_.emplace(game_);
        take_view();
    }

    void start() {
        filling_.reset();
        setactivepage(1);
        setvisualpage(1);
        const Played played = play_game(game_, "Press anywhere to return to the explorer.");
        if (played.left) {
            picture_changed();
        } else {
            drawn_ = fingerprint();
            // The press that finished the build-up leaves the picture for
            // the next one to leave, or Escape, as the bottom line says.
            if (gfx::run_hurried()) {
                while (!mousedown()) {
                }
                announce("Finished. Press anywhere, or Escape, to return to the explorer.");
            }
            while (!mousedown() && !gfx::take_shortcut("\x1b")) {
            }
            take_view();
        }
        said_ = refused_share(played.refused, game_.moves);
        draw();
        say();
    }

    static int row_index(const ControlRow& row) { return static_cast<int>(&row - control_table().data()); }
    // What a row shows on its buttons or under its name: its value, or its
    // name and keys.
    std::string row_value(const ControlRow& row) const {
        return row.value ? row.value(*this) : std::string(row.name) + "  (" + row.keys + ")";
    }

    void draw_row(const ControlRow& row) {
        const int y = row_top + row_index(row) * row_height;
        setcolor(8);
        settextstyle(3, 0, 2);
        std::string value = row_value(row);
        row_values_[static_cast<std::size_t>(row_index(row))] = value;
        if (row.value) {
            std::string caption = std::string(row.name) + "  (" + row.keys[0];
            if (row.stepper) caption += std::string(" ") + row.keys[1];
            outtextxy(column_left, y, (caption + ")").c_str());
        }
        const int inner =
            row.stepper ? column_right - column_left - 2 * button_width - 8 : column_right - column_left - 8;
        while (value.size() > 1 && textwidth(value.c_str()) > inner) value.pop_back();
        const int x = (column_left + column_right - textwidth(value.c_str())) / 2;
        outtextxy(x, y + button_top + 4, value.c_str());
    }

    // Drawn two pixels inside the zone, so erasing it leaves the button's outer frame whole.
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
        // Three lines side by side make each stroke 3 pixels thick and 21 long.
        for (int d = -1; d <= 1; ++d) {
            line(cx - 10, cy + d, cx + 10, cy + d);
            if (b.direction > 0) line(cx + d, cy - 10, cx + d, cy + 10);
        }
    }

    // A row whose value changed, drawn again over the page's cyan: its
    // texts, its buttons and, if one of them is lit, its inner frame, all
    // within the row's own rows and the column.
    void redraw_row(const ControlRow& row) {
        const int y = row_top + row_index(row) * row_height;
        setcolor(3);
        for (int ly = y; ly < y + row_height; ++ly) line(column_left, ly, page_size - 1, ly);
        draw_row(row);
        for (const Button& b : buttons())
            if (b.row == &row) draw_button(b);
        if (lit_ && lit_->row == &row) inner_frame(*lit_, 1);
    }

    // The picture's frame and view, the copies and the targets being placed
    // over them, on page 0 where it differs from them: the rows and columns
    // to 720, as far as a placed target's ring reaches beyond the view.
    void redraw_picture() {
        constexpr int reach = view_left + view_size + view_left;
        const gfx::Page& page = gfx::page(0);
        std::array<std::uint8_t, reach> drawn;
        for (int y = 0; y < reach; ++y) {
            // The row as drawn whole: cyan, the frame, the view's pixels.
            drawn.fill(3);
            if (y == view_top - 1 || y == view_top + view_size) {
                std::fill(&drawn[view_left - 1], &drawn[view_left + view_size] + 1, 8);
            } else if (y >= view_top && y < view_top + view_size) {
                drawn[view_left - 1] = drawn[view_left + view_size] = 8;
                std::memcpy(&drawn[view_left], &view_[static_cast<std::size_t>(y - view_top) * view_size], view_size);
            }
            const std::uint8_t* now = &page.pixels[static_cast<std::size_t>(y) * page.width];
            if (std::memcmp(now, drawn.data(), reach) == 0) continue;
            for (int x = 0; x < reach; ++x)
                if (now[x] != drawn[static_cast<std::size_t>(x)]) putpixel(x, y, drawn[static_cast<std::size_t>(x)]);
        }
        draw_copies();
        draw_placed();
    }

    // A line of the words under the picture: a text at (view_left, y), the
    // hits colouring's legend, or the settings field with its caret; each
    // keeps to its own rows, from y to its bottom, and to the picture's
    // columns.
    struct WordsLine {
        enum class Kind { text, legend, field } kind;
        int y;
        std::string text;
        std::size_t caret = 0;
        bool operator==(const WordsLine&) const = default;
        int bottom() const { return kind == Kind::field ? field_bottom : y + line_pitch; }
    };
    static constexpr int line_pitch = 24;

    // `text` in lines no wider than the picture, broken at spaces, from y
    // on, those that would reach below `bottom` left out; returns the y
    // after them.
    static int wrapped(std::vector<WordsLine>& lines, const std::string& text, int y, int bottom = 1000) {
        for (std::size_t from = 0; from < text.size() && y + line_pitch <= bottom; y += line_pitch) {
            std::size_t to = text.size();
            while (to > from + 1 && textwidth(text.substr(from, to - from).c_str()) > view_size) {
                const std::size_t space = text.rfind(' ', to - 1);
                to = space != std::string::npos && space > from ? space : to - 1;
            }
            lines.push_back({WordsLine::Kind::text, y, text.substr(from, to - from)});
            from = to;
            while (from < text.size() && text[from] == ' ') ++from;
        }
        return y;
    }

    // The keys of a build-up and the window, in a line.
    static std::string window_keys_line() {
        return std::string(key_name(' ')) + ": pause, arrows: step, " + key_name('s') + ": slow. " +
               key_name(gfx::key_save) + ": save. F11: full screen.";
    }

    // A swatch of each shade the hits colouring gives, with the hits it
    // starts at.
    static void hits_legend(int y) {
        int x = view_left;
        for (int level = 0; level < hits_shade_count; ++level) {
            setcolor(8);
            rectangle(x, y + 3, x + 17, y + 20);
            for (int py = y + 4; py < y + 20; ++py)
                for (int px = x + 1; px < x + 17; ++px) putpixel(px, py, hits_shades[level]);
            const std::string hits = std::to_string(1 << level) + (level == hits_shade_count - 1 ? "+ hits" : "");
            outtextxy(x + 22, y, hits.c_str());
            x += 22 + textwidth(hits.c_str()) + 16;
        }
    }

    // The words as they are now, line by line.
    std::vector<WordsLine> words_lines() const {
        settextstyle(3, 0, 2);
        std::vector<WordsLine> lines;
        const RuleRow& rule = row_of(game_.rule);
        if (field_) lines.push_back({WordsLine::Kind::field, field_top, *field_, caret_});
        // The keys' two lines at the foot; the words above them as far as
        // they go (a game of maps writes a long text).
        constexpr int keys_top = 952;
        int y = field_ ? field_bottom : 722;
        // The preset by its title, whole: the control shows only its place.
        if (const int preset = preset_index(game_); preset >= 0)
            y = wrapped(lines, std::string("Preset: ") + preset_table[preset].title, y, keys_top);
        y = wrapped(lines, std::string(rule.title) + ": " + rule.description, y, keys_top);
        y = wrapped(lines, std::string("Colour: ") + colouring_of(game_).description, y, keys_top);
        if (row_of(game_.colouring).counts_hits && y + line_pitch <= keys_top) {
            lines.push_back({WordsLine::Kind::legend, y, ""});
            y += line_pitch;
        }
        y = wrapped(lines, view_words(), y, keys_top);
        y = wrapped(lines, write_settings(game_), y + 8, keys_top);
        y += 8;
        if (!said_.empty()) y = wrapped(lines, said_, y, keys_top);
        // The same picture on every device gives the same fingerprint.
        if (!drawn_.empty())
            y = wrapped(lines, "Picture " + drawn_ + ", the same for these settings anywhere.", y, keys_top);
        if (said_.empty()) wrapped(lines, "Press in the picture to set the starting point.", y, keys_top);
        y = wrapped(lines, "Tab, arrows: the controls. Enter presses. T: type settings. Escape: back.", keys_top);
        wrapped(lines, window_keys_line(), y);
        return lines;
    }

    static void draw_line(const WordsLine& words) {
        setcolor(8);
        settextstyle(3, 0, 2);
        switch (words.kind) {
            case WordsLine::Kind::text: outtextxy(view_left, words.y, words.text.c_str()); break;
            case WordsLine::Kind::legend: hits_legend(words.y); break;
            case WordsLine::Kind::field: draw_field(words.text, words.caret); break;
        }
    }

    // The settings field over the words, one line: as much of the text as
    // fits round the caret.
    static void draw_field(const std::string& text, std::size_t caret) {
        constexpr int top = field_top, inner = view_size - 16;
        setcolor(3);
        for (int y = top; y < field_bottom; ++y) line(view_left, y, view_left + view_size, y);
        setcolor(8);
        settextstyle(3, 0, 2);
        outtextxy(view_left, top + 2, "Settings: type or paste (Ctrl+V); Enter applies, Escape closes.");
        rectangle(view_left, top + 30, view_left + view_size, top + 62);
        std::size_t from = 0;
        while (from < caret && textwidth(text.substr(from, caret - from).c_str()) > inner - 8) ++from;
        std::size_t to = caret;
        while (to < text.size() && textwidth(text.substr(from, to + 1 - from).c_str()) <= inner) ++to;
        const std::string shown = text.substr(from, to - from);
        outtextxy(view_left + 8, top + 36, shown.c_str());
        const int caret_x = view_left + 8 + textwidth(text.substr(from, caret - from).c_str());
        line(caret_x, top + 34, caret_x, top + 58);
    }

    // The words under the picture, drawn again where they changed: the rows
    // of each line gone or new cleared to the page's cyan, the new lines
    // drawn there. Lines keep to their own rows, so the rest is as drawing
    // all the words again leaves it.
    void redraw_words() {
        if (alone_) return;  // the page's form shows them
        setactivepage(0);
        const std::vector<WordsLine> lines = words_lines();
        const auto kept = [](const std::vector<WordsLine>& in, const WordsLine& one) {
            return std::find(in.begin(), in.end(), one) != in.end();
        };
        std::array<bool, page_size> cleared{};
        const auto clear = [&](const WordsLine& one) {
            for (int y = std::max(one.y, 0); y < std::min(one.bottom(), page_size); ++y)
                cleared[static_cast<std::size_t>(y)] = true;
        };
        for (const WordsLine& was : words_shown_)
            if (!kept(lines, was)) clear(was);
        for (const WordsLine& now : lines)
            if (!kept(words_shown_, now)) clear(now);
        setcolor(3);
        for (int y = 0; y < page_size; ++y)
            if (cleared[static_cast<std::size_t>(y)]) line(view_left, y, view_left + view_size, y);
        for (const WordsLine& now : lines)
            if (!kept(words_shown_, now)) draw_line(now);
        words_shown_ = lines;
    }

    std::optional<std::string> field_;  // the settings being typed, while the field is open
    std::size_t caret_ = 0;             // where typing goes in it
    Game game_;
    // The last press in the picture and the end of the last drag that panned.
    std::optional<point> pressed_at_, panned_to_;
    // A drag moving a vertex or the starting point: which, and where it is.
    struct Moving {
        int picked;
        point to;
    };
    std::optional<Moving> moving_;
    std::optional<int> picked_, moved_by_keys_;  // picked by the keyboard, and moved by it last
    std::size_t undo_before_press_ = 0;
    // The games before each change, the last at the back, and those undone.
    static constexpr std::size_t max_undo = 1000;
    std::vector<Game> undone_, redone_;
    Game shown_;              // the game last taken, which a change is undone to
    bool continuing_ = false;  // a change that is part of the last (a step of a drag)
    point start_before_press_{};
    std::string said_;
    // The changes of the settings last read, cut short as said_ shows them,
    // and in full: told while said_ is still them.
    std::string read_cut_, read_;
    std::string drawn_;  // the fingerprint of the game drawn for these settings
    bool placing_ = false;
    bool alone_ = gfx::picture_alone();  // the window shows the picture alone (page 1)
    std::vector<point> placed_;
    std::vector<std::uint8_t> view_;
    std::optional<Filling> filling_;  // the game's moves, while they fill the picture in
    std::vector<point> changed_;      // page 1's pixels a slice of them changed
    const Button* lit_ = nullptr;
    // Page 0 holds the explorer's page as drawn last (not the picture
    // alone's): a change draws only what it changed. What each row shows,
    // and the words' lines, as drawn.
    bool page_drawn_ = false;
    std::vector<std::string> row_values_ = std::vector<std::string>(control_table().size());
    std::vector<WordsLine> words_shown_;
    bool unsaid_ = false;  // the last change is still to be said
};

std::span<const ControlRow> control_table() {
    using E = Explorer;
    // clang-format off
    static constexpr auto rows = std::to_array<ControlRow>({
        {"Preset", "pP", true,
         [](const E& e) -> std::string {
             const int i = preset_index(e.game_);
             return i < 0 ? "your own" : std::to_string(i + 1) + " of " + std::to_string(preset_table.size());
         },
         [](E& e, int d) { e.next_preset(d); return Then::stay; }},
        {"Targets", "-+", true,
         [](const E& e) {
             return std::to_string(vertex_count(e.game_)) +
                    (!e.game_.maps.empty() ? " maps" : e.game_.placed.empty() ? "" : " placed");
         },
         [](E& e, int d) { e.step_targets(d); return Then::settle; }},
        {"Centre", "c", false,
         [](const E& e) { return std::string(e.game_.centre ? "on" : "off"); },
         [](E& e, int) { e.game_.centre = !e.game_.centre; return Then::settle; }},
        {"Midpoints", "m", false,
         [](const E& e) { return std::string(e.game_.midpoints ? "on" : "off"); },
         [](E& e, int) { e.game_.midpoints = !e.game_.midpoints; return Then::settle; }},
        {"Jump", "jJ", true,
         [](const E& e) { return write_jump(e.game_.jump); },
         [](E& e, int d) { e.game_.jump = step_jump(e.game_.jump, d); return Then::settle; }},
        {"Rule", "rR", true,
         [](const E& e) { return std::string(row_of(e.game_.rule).title); },
         [](E& e, int d) { e.game_.rule = E::cycled(e.game_.rule, d, rule_table.size()); return Then::settle; }},
        {"k, for Not k round", "kK", true,
         [](const E& e) { return row_of(e.game_.rule).uses_k ? std::to_string(e.game_.k) : "-"; },
         [](E& e, int d) { e.game_.k = std::clamp(e.game_.k + d, 1, vertex_count(e.game_) - 1); return Then::settle; }},
        {"Colour", "oO", true,
         [](const E& e) { return std::string(row_of(e.game_.colouring).name); },
         [](E& e, int d) { e.game_.colouring = E::cycled(e.game_.colouring, d, colouring_table.size()); return Then::settle; }},
        {"Moves", "nN", true,
         [](const E& e) { return write_moves(e.game_.moves); },
         [](E& e, int d) { e.game_.moves = E::step_moves(e.game_.moves, d); return Then::settle; }},
        {"Seed", "dD", true,
         [](const E& e) { return std::to_string(e.game_.seed); },
         [](E& e, int d) { e.game_.seed += static_cast<std::uint32_t>(d); return Then::settle; }},
        {"Place targets", "a", false,
         [](const E& e) { return std::string(e.placing_ ? "placing: press the picture" : "off"); },
         [](E& e, int) { e.toggle_placing(); return Then::stay; }},
        {"Start", "g", false, nullptr, [](E& e, int) { e.start(); return Then::stay; }},
        {"Save picture", "w", false, nullptr, [](E& e, int) { e.save(); return Then::stay; }},
        {"<- Back", "b", false, nullptr, nullptr},
    });
    // clang-format on
    return rows;
}

std::vector<Button> make_buttons() {
    std::vector<Button> buttons;
    for (const ControlRow& row : control_table()) {
        const int i = static_cast<int>(&row - control_table().data());
        const int top = row_top + i * row_height + button_top, bottom = top + button_height;
        const Screen target = row.act ? Screen::explorer : Screen::menu;
        const auto zone = [&](int left, int right) {
            return HoverButton{left, top, right, bottom, left, top, right, bottom, target};
        };
        if (row.stepper) {
            buttons.push_back({&row, -1, zone(column_left, column_left + button_width)});
            buttons.push_back({&row, +1, zone(column_right - button_width, column_right)});
        } else {
            buttons.push_back({&row, 0, zone(column_left, column_right)});
        }
    }
    return buttons;
}

// Built once and not changed afterwards, so pointers to its elements, such as lit_ and the pressed
// button, stay valid for the whole run.
const std::vector<Button>& buttons() {
    static const std::vector<Button> all = make_buttons();
    return all;
}
// Holds the zones in the same order as buttons(), so that an index into one is an index into the
// other. explorer() uses this to turn a zone chosen by key back into its button.
const std::vector<HoverButton>& zones() {
    static const std::vector<HoverButton> all = [] {
        std::vector<HoverButton> z;
        for (const Button& b : buttons()) z.push_back(b.zone);
        return z;
    }();
    return all;
}

// The game the explorer last showed in this session.
Reading& last_reading() {
    static Reading reading = read_settings("preset=triangle");
    return reading;
}

}  // namespace

std::vector<ControlKeys> explorer_controls() {
    std::vector<ControlKeys> all;
    for (const ControlRow& row : control_table()) all.push_back({row.name, row.keys});
    // The keys with no button: the settings field and the view's.
    for (const ControlKeys keys : {ControlKeys{"type the settings", "t"}, ControlKeys{"zoom in, zoom out", "zZ"},
                                   ControlKeys{"the whole picture", "0"}, ControlKeys{"the copies outlined", "y"}})
        all.push_back(keys);
    return all;
}

Screen explorer() {
    // Settings offered empty ask only for the explorer, on its last game.
    if (auto offered = take_offered_game()) last_reading() = std::move(*offered);
    Explorer view(last_reading());
    view.draw();
    view.say();
    {
        int from_x, from_y, dx, dy;  // drags made before it are not its own
        gfx::take_drag(from_x, from_y, dx, dy);
    }
    for (;;) {
        const Button* pressed = nullptr;
        {
            const ButtonKeys keys(zones());
            const std::vector<HoverButton>& z = zones();
            static std::string shortcut_keys = [] {
                std::string all;
                for (const ControlRow& row : control_table()) all += row.keys;
                return all + "t";
            }();
            while (!pressed) {
                view.fill_some();
                // The one look at the window in a pass (a quiet one waits for
                // the next event), so that the pointer is read where a press
                // was made.
                const bool down = mousedown();
                const point p = pointer();
                if (const auto offered = take_offered_game()) view.apply(*offered);
                view.follow_window();
                view.hover(p);
                // The field takes every key while it is open; a press closes it.
                if (view.typing()) {
                    for (int k; view.typing() && (k = gfx::take_any_key()) != 0;) view.type(k);
                    if (!down) continue;
                    if (view.typing()) view.close_field();
                }
                // V before the keys that move what it picks, and those before
                // Escape, so that V, the arrows and Escape typed within one
                // pass act in the order they were typed.
                if (gfx::take_shortcut("v")) view.pick_next();
                if (view.picking()) {
                    const struct {
                        int key, dx, dy;
                    } moves[] = {{gfx::key_left, -1, 0},    {gfx::key_right, 1, 0},      {gfx::key_up, 0, -1},
                                 {gfx::key_down, 0, 1},     {gfx::key_far_left, -10, 0}, {gfx::key_far_right, 10, 0},
                                 {gfx::key_far_up, 0, -10}, {gfx::key_far_down, 0, 10}};
                    for (const auto& m : moves)
                        while (view.picking() && gfx::take_key(m.key)) view.move_picked_by(m.dx, m.dy);
                    if (gfx::take_key(gfx::key_escape)) view.let_go();
                }
                if (const HoverButton* k = keys.take()) pressed = &buttons()[static_cast<std::size_t>(k - z.data())];
                if (const int c = gfx::take_shortcut(shortcut_keys.c_str())) {
                    if (c == 't') view.open_field();
                    for (const Button& b : buttons()) {
                        const int key_index = b.direction > 0 ? 1 : 0;
                        if (b.row->keys[key_index] == c) pressed = &b;
                    }
                }
                if (const int c = gfx::take_shortcut("zZ0y")) view.view_key(c);
                if (const int c = gfx::take_shortcut("uU")) view.undo(c == 'u');
                if (gfx::take_key(gfx::key_undo)) view.undo(true);
                if (gfx::take_key(gfx::key_redo)) view.undo(false);
                for (int x, y, by; gfx::take_zoom(x, y, by);)
                    if (view.in_view({x, y})) view.zoom_at({x, y}, by);
                for (int x, y, dx, dy; gfx::take_drag(x, y, dx, dy);)
                    if (view.in_view({x, y})) view.drag({x, y}, dx, dy);
                if (!pressed && down) {
                    if (view.in_view(p)) view.press_in_view(p);
                    if (!view.alone())
                        for (const Button& b : buttons())
                            if (b.zone.inside(p)) pressed = &b;
                }
            }
        }
        if (!pressed->row->act) break;
        view.act(*pressed->row, pressed->direction);
    }
    view.say_unsaid();
    last_reading() = {view.game(), "", ""};
    tell_settings("");
    // The screens after it draw on page 0 and show it; alone, the picture's
    // page was shown.
    setactivepage(0);
    if (getvisualpage() != 0) {
        screen_reset();
        setvisualpage(0);
    }
    return Screen::menu;
}
