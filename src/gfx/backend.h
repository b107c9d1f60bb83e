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

// A paused run's steps, drawn over the page (never into it): the moves made
// since the pause, which reach the page when the run goes on, and the last
// jump, from the point to its target, landing at the last of them.
struct StepMarks {
    static constexpr int colour = 13;
    static constexpr int target_reach = 10;  // the ring round the target
    static constexpr int landing_reach = 6;  // and round where the point landed
    struct Plotted {
        int x, y, colour;
        bool operator==(const Plotted&) const = default;
    };
    std::vector<Plotted> pending;
    bool jump = false;
    int from_x = 0, from_y = 0, to_x = 0, to_y = 0;
    bool operator==(const StepMarks&) const = default;
    // What they cover on the page, inclusive.
    Rect box() const {
        Rect r;
        for (const Plotted& p : pending) r.add(p.x, p.y);
        if (jump) {
            r.add({from_x, from_y, from_x, from_y});
            r.add({to_x - target_reach, to_y - target_reach, to_x + target_reach, to_y + target_reach});
        }
        if (!pending.empty()) {
            const Plotted& last = pending.back();
            r.add({last.x - landing_reach, last.y - landing_reach, last.x + landing_reach, last.y + landing_reach});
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
// Shift+Tab (Tab is 9), Ctrl+S, which saves the picture, and Ctrl+V, which
// pastes. The page's script queues the same numbers.
enum NavigationKey : int { key_left = 256, key_right, key_up, key_down, key_back_tab, key_save, key_paste };

struct Event {
    enum class Kind { pointer_move, press, key, close, zoom };
    Kind kind;
    int x = 0;  // pointer_move, press, zoom: position in drawing-area pixels
    int y = 0;
    Button button = Button::left;
    int key = 0;  // key: character code 0-255, or a NavigationKey; zoom: the factor in thousandths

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
    // A key that pauses, steps or slows a run (Space, S or s, an arrow left
    // or right), taken out of the queue with what it typed, the other
    // events left in it; 0 if none. Asked only during runs.
    virtual int take_run_key() { return 0; }
    // Whether a run is building up: a page enables its controls for it.
    virtual void running(bool) {}

    // Sleeps until the clock reads deadline_ms, taking no events. Returns
    // true as soon as a button press or a close is waiting to be taken.
    virtual bool sleep_unless_pressed(std::uint64_t deadline_ms) = 0;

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
};

}  // namespace gfx
