#include "input.h"

namespace gfx {

void InputState::apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::pointer_move:
            x_ = e.x;
            y_ = e.y;
            break;
        case Event::Kind::press:
            // A press also moves the pointer to where it was made.
            x_ = e.x;
            y_ = e.y;
            if (e.counts_as_press()) pressed_ = true;
            break;
        case Event::Kind::key:
            if (keys_.size() == key_capacity) keys_.pop_front();
            keys_.push_back(static_cast<unsigned char>(e.key));
            break;
        case Event::Kind::close: break;
    }
}

bool InputState::take_press() {
    const bool was = pressed_;
    pressed_ = false;
    return was;
}

int InputState::take_key() {
    if (keys_.empty()) return 0;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

}  // namespace gfx
