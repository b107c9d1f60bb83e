// The one seam between the layer and the platform: a window that shows pages
// and delivers events, and a clock. Implemented by the SDL window
// (platform/sdl/), the page's canvas (platform/web/) and the tests' scripted
// backend (tests/support/); the layer keeps the frame pace itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "page.h"

namespace gfx {

enum class Button { left, middle, right };

// Where the keyboard has moved the pointer in a drawing, in page pixels: a
// cross in one colour, its arms reaching this far each way.
struct Cursor {
    static constexpr int reach = 7;
    static constexpr int colour = 13;
    bool shown = false;
    int x = 0, y = 0;
    bool operator==(const Cursor&) const = default;
    Rect box() const { return {x - reach, y - reach, x + reach, y + reach}; }
};

// A paused run's steps, drawn over the page (never into it): what the page
// held under the moves taken back, in order, and the jump shown last, from
// the point to its target, landing at `at`.
struct StepMarks {
    static constexpr int colour = 6;         // on the cyan page, 5.6 : 1
    static constexpr int line_width = 3;     // page pixels, and at least two window pixels
    static constexpr int target_reach = 12;  // the ring round the target
    static constexpr int landing_reach = 7;  // and round where the point landed
    struct Plotted {
        int x, y, colour;
        bool operator==(const Plotted&) const = default;
    };
    std::vector<Plotted> pixels;
    bool jump = false;
    int from_x = 0, from_y = 0, to_x = 0, to_y = 0, at_x = 0, at_y = 0;
    // While paused, the last moves shown, oldest first: a box of lines at
    // the lower right of the 1000 x 1000 page, dark on white.
    std::vector<std::string> log;
    static constexpr int log_lines = 4, log_line_height = 22, log_left = 560, log_right = 995, log_bottom = 995;
    bool operator==(const StepMarks&) const = default;
    Rect log_box() const {
        if (log.empty()) return {};
        return {log_left, log_bottom - 8 - static_cast<int>(log.size()) * log_line_height, log_right, log_bottom};
    }
    // What they cover on the page, inclusive.
    Rect box() const {
        Rect r = log_box();
        for (const Plotted& p : pixels) r.add(p.x, p.y);
        if (jump) {
            // Wide enough for the line at any window size.
            const int w = target_reach;
            r.add({from_x - w, from_y - w, from_x + w, from_y + w});
            r.add({to_x - target_reach, to_y - target_reach, to_x + target_reach, to_y + target_reach});
            r.add({at_x - landing_reach, at_y - landing_reach, at_x + landing_reach, at_y + landing_reach});
        }
        return r;
    }
};

// What a window draws over the page.
struct Overlay {
    Cursor cursor;
    StepMarks step;
    bool operator==(const Overlay&) const = default;
};

// Keys that are not characters, after the character codes 0-255: the arrows,
// Shift+Tab (Tab is 9), Ctrl+S, which saves the picture, Ctrl+V, which
// pastes, and Ctrl+C, which copies. The page's script queues the same numbers.
enum NavigationKey : int {
    key_left = 256,
    key_right,
    key_up,
    key_down,
    key_back_tab,
    key_save,
    key_paste,
    key_copy,
    key_undo,  // Ctrl+Z
    key_redo,  // Ctrl+Shift+Z
    key_far_left,  // the arrows with Shift
    key_far_right,
    key_far_up,
    key_far_down,
};
inline constexpr int key_escape = 27, key_enter = 13;
// An arrow with Shift is the arrow itself wherever the screen does not ask
// for it apart.
constexpr int plain_arrow(int key) { return key >= key_far_left && key <= key_far_down ? key - key_far_left + key_left : key; }

// The keys a run takes out of the queue: Space and P pause it and go on, S
// goes slowly or at full speed again, + and - change the speed, the arrows
// step on and back while paused, Escape leaves where a run may be left,
// Ctrl+S saves and Ctrl+C copies what is shown. The first four are also
// what the page's build-up buttons send (Pause, Step back, Step, Slow start).
inline constexpr int run_pause = ' ', run_back = key_left, run_step = key_right, run_slow = 's';
inline constexpr int run_keys[] = {run_pause, 'p', 'P', run_slow, 'S', '+', '-', key_escape, run_back, run_step,
                                   key_save,  key_copy};
constexpr bool is_run_key(int key) {
    for (const int k : run_keys)
        if (k == key) return true;
    return false;
}

struct Event {
    enum class Kind { pointer_move, press, key, close, zoom };
    Kind kind;
    int x = 0;  // pointer_move, press, zoom: position in drawing-area pixels
    int y = 0;
    Button button = Button::left;
    int key = 0;  // key: character code 0-255, or a NavigationKey; zoom: the factor in thousandths
    bool held = false;  // pointer_move: with the left button, or a finger, down

    // A press the program takes as one: either button but the middle.
    bool counts_as_press() const { return kind == Kind::press && button != Button::middle; }
};

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window; on failure returns false and says what is missing.
    virtual bool open(int width, int height, std::string& error) = 0;

    // Shows the page; `changed` holds the pixels changed since the last call.
    // `background` is the page's background colour, for the window around it.
    // Windows derive from PixelWindow (pixel_window.h), which does this.
    // `overlay`: the keyboard's pointer and a paused run's steps, drawn over
    // the page where shown.
    virtual void present(const Page& page, const Changes& changed, int background, const Overlay& overlay) = 0;

    // Whether the window lost what it showed (uncovered, resized) and needs
    // the visible page again even though no pixel changed.
    virtual bool needs_redraw() { return false; }

    // The finer factor (2 or 3) the window shows a page pixel at, so that
    // text is kept at it too; 0: none. Asked after opening and each frame.
    virtual int fine_text_factor(int /*page_width*/, int /*page_height*/) { return 0; }

    // Waits up to wait_ms for an event (until_an_event: for as long as it
    // takes), then appends every pending event. A window closed, or
    // destroyed from outside, is a close: the layer then ends the program.
    static constexpr int until_an_event = -1;
    virtual void take_events(std::vector<Event>& events, int wait_ms) = 0;

    virtual std::uint64_t now_ms() = 0;

    // Whether runs are shown building up at a steady pace (a real window) or
    // done at once (headless).
    virtual bool paced() { return false; }
    // The oldest queued key of run_keys, taken out of the queue with what it
    // typed, the other events left in it, however many come before it; 0
    // if none. Asked only during runs.
    virtual int take_run_key() { return 0; }
    // Whether a run is building up: a page enables its controls for it.
    virtual void running(bool) {}

    // Sleeps until the clock reads deadline_ms, taking no events. Returns
    // true as soon as a button press, Enter or a close is waiting to be taken.
    virtual bool sleep_unless_pressed(std::uint64_t deadline_ms) = 0;

    // Lets the platform do at once what it has due, taking no events: a
    // page's browser has its turn on the thread the program runs on.
    virtual void give_turn() {}

    // The program is about to end (a web page then says so, and stops it
    // there for good).
    virtual void ending() {}

    // Whether the program is waiting for typed characters (from getch until
    // it next polls for a press): a touch screen then offers its keyboard.
    virtual void typing(bool) {}

    // What the visible screen shows and what can be done there, in words,
    // for screen readers.
    virtual void describe(const char*) {}
    // The picture the window shows, at its device pixels, 0x00RRGGBB row by
    // row (without the keyboard's cursor); false when it has shown none.
    virtual bool shown_picture(int& /*width*/, int& /*height*/, std::vector<std::uint32_t>& /*pixels*/) {
        return false;
    }
    // Says `text` for a few seconds where the window's title is.
    virtual void show_note(const char*) {}
    // The text on the desktop's clipboard, for a paste ("" for none).
    virtual std::string clipboard_text() { return ""; }
    // Puts `text` on the clipboard and says so where notes go; nullptr: says
    // there is nothing to copy.
    virtual void copy_text(const char*) {}
    // Whether a screen with controls beside its picture shows the picture
    // alone, over the whole window: the window is too narrow for both, and
    // has the controls elsewhere (a page's form). Asked at each look.
    virtual bool picture_alone() { return false; }
};

}  // namespace gfx
