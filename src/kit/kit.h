// What the screens and drawings share: the point type, page resets, markers,
// the press waits and the hover buttons of the menu and the chooser.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "screen.h"

struct point {
    int x, y;
    bool operator==(const point&) const = default;
};

// A move made: where the point landed, the target it went towards (0 for
// the one labelled "A") and where that is, the colour of the pixel it plots.
struct Move {
    point at;
    int target, colour;
    point towards;
};

// Where a drawing's build-up began: its placed targets (none for a fixed
// polygon), its starting point and the random numbers drawn before it; what
// its settings text is made of. Forgotten as each screen starts.
struct DrawingStart {
    std::vector<point> placed;
    point start;
    std::uint64_t skip = 0;
};
void note_drawing_start(DrawingStart start);
void forget_drawing_start();
const std::optional<DrawingStart>& drawing_start();

// Screen readers hear the screen's title, set by the driver as each screen
// starts, and after it what the screen shows and what can be done there.
void set_screen_title(const char* title);
void announce(const char* state);

// A prompt at (x, y) in the current style and colour, also announced.
void show_prompt(int x, int y, const char* text);

// Drawing colour 3, background colour 3, the active page cleared to cyan.
void screen_reset();
// The same, forgetting recorded presses before the page is cleared.
void screen_reset_forgetting_presses();

point pointer();

// A string of `length` spaces at (x, y), erasing earlier text there.
void blank_string(int x, int y, int length);

// Waits for a press of the left or right button.
void press_wait();

void disc_marker(point p);   // radius 5, outlined in the drawing colour, filled white
void pixel_marker(point p);  // the 6 x 6 block from p, colour 8

// Halfway from `from` towards `to`, each division truncating towards zero.
constexpr point halfway(point from, point to) { return {(from.x + to.x) / 2, (from.y + to.y) / 2}; }

// Polls until a press and returns where the pointer was when it came.
point pick_starting_point();

// The fixed polygons' prompt: "Choose starting point" at (370, 900) in the
// current text style, then the picked point, its prompt erased and the point
// marked with a disc.
point choose_starting_point();

// Inside when left < x < right and top < y < bottom; the frame is lit in
// colour 8 and put out in colour 3 over the cyan page.
struct HoverButton {
    int left, top, right, bottom;
    int frame_left, frame_top, frame_right, frame_bottom;
    Screen target;

    bool inside(point p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
};

// The keyboard on a button screen does what the pointer would: Tab and
// Shift+Tab put it on the next or the previous button, an arrow on the
// nearest button that way, Enter or Space presses where it is, and Escape
// presses the button back to the menu where there is one. Arrows, Tab,
// Enter, Space and Escape do nothing else while it lives.
class ButtonKeys {
public:
    explicit ButtonKeys(std::span<const HoverButton> buttons);
    ~ButtonKeys();
    ButtonKeys(const ButtonKeys&) = delete;
    ButtonKeys& operator=(const ButtonKeys&) = delete;

    // Acts on every key waiting; the button Enter, Space or Escape pressed,
    // if any. (Handed over at once: a recorded press could be forgotten by
    // the screen's pass before the pointer, just put there, is looked at.)
    const HoverButton* take() const;

private:
    int under_pointer() const;
    void go(int i) const;
    // The button nearest to the one at `from` in direction (dx, dy), one of
    // them 0.
    int nearest(int from, int dx, int dy) const;

    std::span<const HoverButton> buttons_;
};

// A screen reached by typing one of `keys` on a button screen.
struct Shortcut {
    const char* keys;
    Screen target;
};

// A screen asked for from outside the window (a button of the web page),
// which the button screens go to at their next look.
void ask_for_screen(Screen screen);
std::optional<Screen> take_asked_screen();

// Where a polling pass forgets recorded presses: at its start (the chooser),
// or after the last button's zone loop, before its frame is put out (the menu).
enum class ForgetPresses { at_pass_start, after_last_zone };

// Polls the buttons in order for ever, lighting the frame under the pointer,
// and returns the target of the button pressed, of a shortcut typed, or of a
// screen asked for.
Screen poll_hover_buttons(std::span<const HoverButton> buttons, ForgetPresses forget,
                          std::span<const Shortcut> shortcuts = {});
