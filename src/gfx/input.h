// Input state: the pointer's last known position, the one-press record and
// the queue of typed keys. Plain C++, fed with events by the layer.
#pragma once

#include <deque>

#include "backend.h"

namespace gfx {

class InputState {
public:
    static constexpr std::size_t key_capacity = 255;
    // How far an arrow moves the pointer, in page pixels.
    static constexpr int arrow_step = 10;

    void reset(int width, int height) {
        *this = InputState{};
        width_ = width;
        height_ = height;
    }
    void apply(const Event& e);

    int x() const { return x_; }
    int y() const { return y_; }

    // Reports the recorded press once. With keys moving the pointer, the
    // oldest Enter or Space queued is a press too, taken from the queue.
    bool take_press();
    bool has_press() const;
    void forget_presses() { pressed_ = false; }

    // The characters typed (0-255), for getch; other keys in front of the
    // oldest are dropped.
    bool has_key() const;
    int take_key();

    // On, as on every screen but the button screens: an arrow moves the
    // pointer and shows the keyboard's cursor there, and Enter or Space is a
    // press where it points once presses are asked for (getch reads them as
    // characters). Off, arrows queue with the characters, for
    // take_navigation_key.
    void set_keys_move_pointer(bool on) { keys_move_pointer_ = on; }
    // The oldest queued key that moves between buttons or presses one: an
    // arrow, Tab (9), Shift+Tab, Enter (13), Escape (27) or Space (32);
    // 0 if none. The characters around it stay queued.
    int take_navigation_key();
    // The oldest queued character that is one of `keys`, or 0; the others
    // stay queued.
    int take_shortcut(const char* keys);
    // The oldest queued key of any kind, character or not, or 0.
    int take_any_key();
    // Whether `key` was queued; the oldest such is taken.
    bool take_key(int key);
    // Where the pointer was and how far it moved with the button held since
    // last asked; false if not at all.
    bool take_drag(int& from_x, int& from_y, int& dx, int& dy);
    // A wheel's turn or a pinch: the oldest asked for, magnifying by
    // `thousandths` / 1000 around (x, y); false if none.
    bool take_zoom(int& x, int& y, int& thousandths);

    // The keyboard puts the pointer here.
    void move_pointer(int x, int y) { x_ = x, y_ = y; }

    const Cursor& cursor() const { return cursor_; }

private:
    int x_ = 0, y_ = 0;
    int width_{}, height_{};  // set by reset, as the window opens
    bool pressed_ = false;
    std::deque<int> keys_;
    std::deque<Event> zooms_;
    int drag_x_ = 0, drag_y_ = 0, drag_from_x_ = 0, drag_from_y_ = 0;
    bool keys_move_pointer_ = true;
    Cursor cursor_;
};

}  // namespace gfx
