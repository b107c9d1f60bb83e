// The drawing interface on top of the canvas, the input state and a backend.
#include "graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "input.h"
#include "layer.h"
#include "layer_state.h"

namespace gfx {

namespace {

// A call that waits less than this is a poll of a screen's loop. When the
// two calls before it brought no event and nothing was drawn before either,
// the screen is idle: the poll waits for the next event instead, since the
// loop would only do the same again until one comes. (One quiet call is not
// enough: what an event brought may still be acted on after it, as when a
// moved pointer is read and its button lit only after the next poll.)
constexpr int poll_ms = 20;
constexpr int quiet_calls_before_idle = 2;

// Presses that come faster than the screens take them (a flood of clicks, or
// clicks made during a build-up) are coalesced: at most this many wait, each
// with the moves before it; older ones are forgotten.
constexpr int presses_kept_waiting = 3;

// A save shows every change first, as many frames as that takes, up to these.
constexpr int max_frames_for_a_save = 100;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "chaos-game: %s\n", what.c_str());
    std::exit(1);
}

// Milliseconds until a paced backend may show the next frame (0: now).
int ms_until_frame() {
    const Layer& l = layer();
    if (!l.backend->paced() || !l.presented) return 0;
    const std::uint64_t due = l.last_present_ms + paced_frame_ms, now = l.backend->now_ms();
    return now >= due ? 0 : static_cast<int>(due - now);
}

// Milliseconds until the next frame's work may begin (0: now): a frame after
// the one shown last, or last due.
int ms_until_next_frame() {
    const Layer& l = layer();
    const std::uint64_t due = l.frame_began_ms + paced_frame_ms, now = l.backend->now_ms();
    return !l.backend->paced() || now >= due ? 0 : static_cast<int>(due - now);
}

// Text is kept at the window's finer factor, which a resize can change.
void keep_text_fine_for_window() {
    Layer& l = layer();
    l.canvas.want_fine_text(l.backend->fine_text_factor(l.canvas.width(), l.canvas.height()));
}

}  // namespace

Layer the_layer;

void backend_had_turn() { layer().turn_began_ms = layer().backend->now_ms(); }

void present(const Changes& changed) {
    Layer& l = layer();
    // After as much work as a frame's share since the backend last had its
    // turn, it has one first: a page's browser is not held up by the work
    // before a frame and the frame's own together.
    if (l.backend->paced() && l.backend->now_ms() >= l.turn_began_ms + frame_moves_ms) {
        l.backend->give_turn();
        backend_had_turn();
    }
    // Showing the frame is part of its work: the next frame's begins with it.
    l.frame_began_ms = l.backend->now_ms();
    l.backend->present(l.canvas.page(l.canvas.visual_page()), changed, l.canvas.bkcolor(), l.shown);
    keep_text_fine_for_window();
    l.last_present_ms = l.backend->now_ms();
    l.presented = true;
}

const Changes& take_visual_changes() { return layer().canvas.take_changes(layer().canvas.visual_page()); }

void present_if_due() {
    Layer& l = layer();
    if (!l.backend || !(l.canvas.has_changes(l.canvas.visual_page()) || l.backend->needs_redraw()) ||
        ms_until_frame() > 0)
        return;
    // Pending text is drawn first; if it changed nothing, there is nothing to show.
    const Changes& changed = take_visual_changes();
    if (changed.empty() && !l.backend->needs_redraw()) return;
    present(changed);
}

// Whether a press that counts, Enter (which presses) or a close is held for
// the next call.
bool press_held() {
    const std::vector<Event>& held = layer().held;
    return std::any_of(held.begin(), held.end(), [](const Event& e) {
        return e.counts_as_press() || e.kind == Event::Kind::close ||
               (e.kind == Event::Kind::key && e.key == key_enter);
    });
}

namespace {

// Where the keyboard's cursor moved, or went, the page is shown again.
void show_cursor_moves() {
    Layer& l = layer();
    const Cursor& now = l.input.cursor();
    if (now == l.shown.cursor) return;
    if (l.shown.cursor.shown) l.canvas.show_again(l.shown.cursor.box());
    if (now.shown) l.canvas.show_again(now.box());
    l.shown.cursor = now;
}

void set_typing(bool on) {
    Layer& l = layer();
    if (l.typing == on) return;
    l.typing = on;
    l.backend->typing(on);
}

// How many of the events a call of the program takes: pointer moves or
// presses, not both. A press that came after a move (or a move after a press)
// is left for its next call, so that the program sees each press where it was
// made and after the pointer got there, as with a hand on a mouse, even when
// a tap, a pen or a remote desktop sends the two together. `moved` and
// `pressed`: what the call has taken so far.
std::size_t events_of_one_kind(const std::vector<Event>& events, bool& moved, bool& pressed) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        const bool move = events[i].kind == Event::Kind::pointer_move, press = events[i].kind == Event::Kind::press;
        if ((press && moved) || (move && pressed)) return i;
        moved = moved || move;
        pressed = pressed || press;
    }
    return events.size();
}

// Of the moves and presses held, forgets those before the last few presses.
void coalesce(std::vector<Event>& held) {
    int presses = 0;
    for (std::size_t i = held.size(); i-- > 0;) {
        if (held[i].kind == Event::Kind::press && ++presses > presses_kept_waiting) {
            const auto end = held.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            held.erase(std::remove_if(held.begin(), end,
                                      [](const Event& e) {
                                          return e.kind == Event::Kind::press || e.kind == Event::Kind::pointer_move;
                                      }),
                       end);
            return;
        }
    }
}

// Processes window events, waiting up to wait_ms for the first one (a poll
// of an idle screen: until one comes). `ready`: the caller already has what
// it polls for, so it must not idle. `new_call`: the first poll of a call of
// the program, which takes what was held back; a later one adds what comes
// behind it.
void process_events(int wait_ms, bool ready = false, bool new_call = true) {
    Layer& l = layer();
    present_if_due();
    // Text kept pending is drawn now, so that whether anything was drawn since
    // the last call is known exactly as if every text were drawn at once.
    l.canvas.flush_text();
    const bool frame_waiting = l.canvas.has_changes(l.canvas.visual_page()) || l.backend->needs_redraw();
    if (new_call)
        l.quiet_calls = !l.last_call_had_events && l.canvas.changes() == l.changes_at_last_call ? l.quiet_calls + 1 : 0;
    const bool idle =
        new_call && !ready && !l.working && wait_ms < poll_ms && l.quiet_calls >= quiet_calls_before_idle;
    const bool next_frame = l.working_next_frame;
    l.working = l.working_next_frame = false;
    // An idle poll waits for the next event or the next frame due, whichever
    // comes first; work waiting for the next frame until it is due; any other
    // call no longer than its own wait or the frame.
    if (idle)
        wait_ms = frame_waiting ? std::max(wait_ms, ms_until_frame()) : Backend::until_an_event;
    else if (next_frame)
        wait_ms = std::max(wait_ms, ms_until_next_frame());
    else if (frame_waiting)
        wait_ms = std::min(wait_ms, ms_until_frame());
    l.events.clear();
    // What was held back comes first, and without a wait.
    const bool held_before = !l.held.empty();
    if (new_call) {
        l.moved_in_call = l.pressed_in_call = false;
        l.events.swap(l.held);
        if (held_before) wait_ms = 0;
    }
    l.backend->take_events(l.events, wait_ms);
    backend_had_turn();
    // The next frame's work begins when it is due, whether or not it is shown.
    if (next_frame && ms_until_next_frame() == 0) l.frame_began_ms = l.backend->now_ms();
    // A close ends the program however much is still waiting before it.
    if (std::any_of(l.events.begin(), l.events.end(), [](const Event& e) { return e.kind == Event::Kind::close; }))
        end_program();
    // Ctrl+S saves the picture, whatever the screen waits for.
    const auto saves = std::remove_if(l.events.begin(), l.events.end(),
                                      [](const Event& e) { return e.kind == Event::Kind::key && e.key == key_save; });
    const bool save = saves != l.events.end();
    l.events.erase(saves, l.events.end());
    if (save) save_picture();
    // And Ctrl+C copies the settings text of what is shown.
    const auto copies = std::remove_if(l.events.begin(), l.events.end(),
                                       [](const Event& e) { return e.kind == Event::Kind::key && e.key == key_copy; });
    const bool copy = copies != l.events.end();
    l.events.erase(copies, l.events.end());
    if (copy) copy_shown();
    // While something is held back, what comes waits behind it.
    const std::size_t taken =
        held_before && !new_call ? 0 : events_of_one_kind(l.events, l.moved_in_call, l.pressed_in_call);
    const auto taken_end = l.events.begin() + static_cast<std::ptrdiff_t>(taken);
    l.held.insert(l.held.end(), taken_end, l.events.end());
    coalesce(l.held);
    // Whether the call, over all its polls, brought anything.
    l.last_call_had_events = (!new_call && l.last_call_had_events) || !l.events.empty() || !l.held.empty();
    l.changes_at_last_call = l.canvas.changes();
    for (auto e = l.events.begin(); e != taken_end; ++e) l.input.apply(*e);
    show_cursor_moves();
    present_if_due();
}

}  // namespace

void end_program() {
    if (layer().backend) layer().backend->ending();
    std::fflush(nullptr);  // what a tool printed on standard output
    std::_Exit(0);
}

void install_backend(std::unique_ptr<Backend> backend) { layer().backend = std::move(backend); }
Backend* backend() { return layer().backend.get(); }
void keep_fine_text(int factor) { layer().canvas.want_fine_text(factor); }
void set_keys_move_pointer(bool on) { layer().input.set_keys_move_pointer(on); }
int take_navigation_key() { return layer().input.take_navigation_key(); }
int take_any_key() { return layer().input.take_any_key(); }
bool take_key(int key) { return layer().input.take_key(key); }
std::string clipboard_text() { return layer().backend ? layer().backend->clipboard_text() : ""; }
int take_shortcut(const char* keys) { return layer().input.take_shortcut(keys); }
void move_pointer(int x, int y) { layer().input.move_pointer(x, y); }
bool take_zoom(int& x, int& y, int& thousandths) { return layer().input.take_zoom(x, y, thousandths); }
bool take_drag(int& from_x, int& from_y, int& dx, int& dy) {
    return layer().input.take_drag(from_x, from_y, dx, dy);
}

void describe_screen(const char* text) {
    if (layer().backend) layer().backend->describe(text);
}
bool picture_alone() { return layer().backend && layer().backend->picture_alone(); }
const Page& page(int p) { return layer().canvas.page(p); }
void copy_page(int from, int to) { layer().canvas.copy_page(from, to); }
void work_waiting(bool next_frame) {
    layer().working = true;
    layer().working_next_frame = next_frame || frame_spent();
}
std::uint64_t clock_ms() { return layer().backend->now_ms(); }
Pen pen() {
    const Canvas& c = layer().canvas;
    return {c.color(), c.bkcolor(), c.text_style()};
}
void set_pen(const Pen& pen) {
    Canvas& c = layer().canvas;
    c.set_color(pen.colour);
    c.set_bkcolor(pen.background);
    c.set_text_style(pen.style);
}

namespace {
SaveHandler save_handler = nullptr;
}  // namespace
void set_save_handler(SaveHandler handler) { save_handler = handler; }
void save_picture() {
    if (!save_handler) return;
    // What the window shows is what is saved: every change is shown first,
    // all of it, however many frames it would otherwise take.
    present(take_visual_changes());
    for (int frames = 0; frames < max_frames_for_a_save && layer().backend->needs_redraw(); ++frames)
        present(take_visual_changes());
    save_handler();
}
void set_deferred_text(bool on) { layer().canvas.set_deferred_text(on); }

namespace {
CopyHandler copy_handler = nullptr;
}  // namespace
void set_copy_handler(CopyHandler handler) { copy_handler = handler; }
void copy_shown() {
    if (copy_handler) copy_handler();
}
void copy_text(const char* text) {
    if (layer().backend) layer().backend->copy_text(text);
}








}  // namespace gfx

using gfx::layer;

void initgraph(int*, int*, const char*, int width, int height) {
    auto& l = layer();
    if (!l.backend) gfx::fail("no window backend");
    l.canvas.reset(width, height);
    std::string error;
    if (!l.backend->open(width, height, error)) gfx::fail(error);
    gfx::keep_text_fine_for_window();
    l.input.reset(width, height);
    l.shown = {};
    l.held.clear();
    l.last_call_had_events = true;
    l.presented = false;
    l.typing = false;
}

void setcolor(int color) { layer().canvas.set_color(color); }
void setbkcolor(int color) { layer().canvas.set_bkcolor(color); }

void cleardevice() {
    auto& l = layer();
    l.canvas.clear();
    // A cleared visible page starts a new screen: it is shown as soon as it is
    // drawn, not a frame after whatever was shown last.
    if (l.canvas.active_page() == l.canvas.visual_page()) l.presented = false;
}

void settextstyle(int font, int, int size) { layer().canvas.set_text_style({font, size}); }

void outtextxy(int x, int y, const char* text) { layer().canvas.out_text(x, y, text); }

void outcounterxy(int x, int y, const char* prefix, int n) { layer().canvas.out_counter(x, y, prefix, n); }

int textwidth(const char* text) { return layer().canvas.text_width(text); }
int textheight(const char*) { return layer().canvas.text_height(); }

void line(int x0, int y0, int x1, int y1) { layer().canvas.line(x0, y0, x1, y1); }

void rectangle(int left, int top, int right, int bottom) { layer().canvas.rectangle(left, top, right, bottom); }

void fillellipse(int x, int y, int x_radius, int y_radius) { layer().canvas.fill_ellipse(x, y, x_radius, y_radius); }

void putpixel(int x, int y, int color) { layer().canvas.put_pixel(x, y, color); }

void setactivepage(int page) { layer().canvas.set_active_page(page); }

void setvisualpage(int page) {
    const bool flip = (page & 1) != layer().canvas.visual_page();
    layer().canvas.set_visual_page(page);
    // The window shows a new page at once; the page it shows, at its frame.
    if (flip && layer().backend) gfx::present(gfx::take_visual_changes());
}

int getactivepage() { return layer().canvas.active_page(); }
int getvisualpage() { return layer().canvas.visual_page(); }

void delay(int ms) {
    auto& b = *layer().backend;
    const std::uint64_t deadline = b.now_ms() + static_cast<std::uint64_t>(std::max(ms, 0));
    // One call however many polls: a screen sees a move and a press that
    // came after it in two of its calls, never both in one delay.
    bool first = true;
    do {
        gfx::process_events(static_cast<int>(deadline - std::min(deadline, b.now_ms())), false, first);
        first = false;
    } while (b.now_ms() < deadline);
}

int mousecurrentx() { return layer().input.x(); }
int mousecurrenty() { return layer().input.y(); }

bool mousedown() {
    gfx::set_typing(false);
    gfx::process_events(0, layer().input.has_press());
    return layer().input.take_press();
}

void clearmouse() { layer().input.forget_presses(); }

int getch() {
    auto& l = layer();
    gfx::set_typing(true);
    gfx::process_events(0, l.input.has_key());
    while (!l.input.has_key()) gfx::process_events(0);
    return l.input.take_key();
}
