/*
 * Window events are folded into state that the screens ask for later. apply updates the pointer
 * position, a single press flag, a running drag sum and two bounded queues, one of keys and one of
 * zooms; the take functions then hand these out and clear what they return. Since characters,
 * arrows and shortcuts share the one key queue, several takers search it for the oldest key they
 * want and leave the rest in order.
 */
#include "input.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

// The arrows, Shift+Tab, Tab, Enter, Escape and Space (not the shortcuts
// with Ctrl, which the screens take themselves).
bool is_navigation(int key) {
    key = plain_arrow(key);
    return (key >= key_left && key <= key_back_tab) || key == 9 || key == 13 || key == 27 || key == 32;
}

}  // namespace

void InputState::apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::pointer_move:
            if (e.held) {
                // A sum of zero means no drag is under way, so this move starts one. This must run
                // before x_ and y_ change: held moves from x 100 to 104 and then 110 keep the
                // origin 100 and add 4 + 6 = 10.
                if (!drag_x_ && !drag_y_) drag_from_x_ = x_, drag_from_y_ = y_;
                drag_x_ += e.x - x_, drag_y_ += e.y - y_;
            }
            x_ = e.x;
            y_ = e.y;
            cursor_.shown = false;
            break;
        case Event::Kind::press:
            // A press also moves the pointer to where it was made.
            x_ = e.x;
            y_ = e.y;
            cursor_.shown = false;
            // A flag, not a count: several presses before the next take_press are reported as one.
            if (e.counts_as_press()) pressed_ = true;
            break;
        case Event::Kind::key:
            if (keys_move_pointer_) {
                const int arrow = plain_arrow(e.key);
                const int dx = arrow == key_left ? -1 : arrow == key_right ? 1 : 0;
                const int dy = arrow == key_up ? -1 : arrow == key_down ? 1 : 0;
                // An arrow used up here never reaches the queue. On a page 640 wide, a step right
                // from 635 stops at 639.
                if (dx || dy) {
                    // Events come only from an open window, whose page is never empty.
                    x_ = std::clamp(x_ + dx * arrow_step, 0, width_ - 1);
                    y_ = std::clamp(y_ + dy * arrow_step, 0, height_ - 1);
                    cursor_ = {true, x_, y_};
                    break;
                }
            }
            // When full, the oldest key gives way to the newest.
            if (keys_.size() == key_capacity) keys_.pop_front();
            keys_.push_back(e.key);
            break;
        case Event::Kind::zoom:
            x_ = e.x;
            y_ = e.y;
            if (zooms_.size() == key_capacity) zooms_.pop_front();
            if (e.key > 0) zooms_.push_back(e);
            break;
        case Event::Kind::close: break;
    }
}

// Movement out and back to the same point sums to zero and returns false.
bool InputState::take_drag(int& from_x, int& from_y, int& dx, int& dy) {
    from_x = drag_from_x_, from_y = drag_from_y_;
    dx = drag_x_, dy = drag_y_;
    drag_x_ = drag_y_ = 0;
    return dx || dy;
}

bool InputState::take_zoom(int& x, int& y, int& thousandths) {
    if (zooms_.empty()) return false;
    x = zooms_.front().x, y = zooms_.front().y, thousandths = zooms_.front().key;
    zooms_.pop_front();
    return true;
}

namespace {

bool presses(int key) { return key == 13 || key == 32; }

}  // namespace

// Tests what take_press would accept without taking it, so that mousedown does not idle while a
// press is ready.
bool InputState::has_press() const {
    return pressed_ || (keys_move_pointer_ && std::any_of(keys_.begin(), keys_.end(), presses));
}

bool InputState::take_press() {
    if (pressed_) {
        pressed_ = false;
        return true;
    }
    if (!keys_move_pointer_) return false;
    // The pointer's press goes first; a queued Enter or Space stays for a later call.
    const auto key = std::find_if(keys_.begin(), keys_.end(), presses);
    if (key == keys_.end()) return false;
    keys_.erase(key);
    return true;
}

// Codes above 255 are not characters, so an arrow alone leaves getch waiting.
bool InputState::has_key() const {
    return std::any_of(keys_.begin(), keys_.end(), [](int k) { return k <= 255; });
}

// The 0 for an empty queue looks like a typed 0, so getch checks has_key first.
int InputState::take_key() {
    while (!keys_.empty() && keys_.front() > 255) keys_.pop_front();
    if (keys_.empty()) return 0;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

int InputState::take_navigation_key() {
    const auto found = std::find_if(keys_.begin(), keys_.end(), is_navigation);
    if (found == keys_.end()) return 0;
    const int k = *found;
    keys_.erase(found);
    return k;
}

int InputState::take_any_key() {
    if (keys_.empty()) return 0;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

bool InputState::take_key(int key) {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) return false;
    keys_.erase(found);
    return true;
}

int InputState::take_shortcut(const char* keys) {
    const auto found = std::find_if(keys_.begin(), keys_.end(),
                                    [keys](int k) { return k > 0 && k <= 255 && std::strchr(keys, k) != nullptr; });
    if (found == keys_.end()) return 0;
    const int k = *found;
    keys_.erase(found);
    return k;
}

}  // namespace gfx
