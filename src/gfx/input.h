// Input state: the pointer's last known position, the one-press record and
// the queue of typed characters. Plain C++, fed with events by the layer.
#pragma once

#include <deque>

#include "backend.h"

namespace gfx {

class InputState {
public:
    static constexpr std::size_t key_capacity = 255;

    void reset() { *this = InputState{}; }
    void apply(const Event& e);

    int x() const { return x_; }
    int y() const { return y_; }

    // Reports the recorded press once.
    bool take_press();
    bool has_press() const { return pressed_; }
    void forget_presses() { pressed_ = false; }

    bool has_key() const { return !keys_.empty(); }
    int take_key();

private:
    int x_ = 0, y_ = 0;
    bool pressed_ = false;
    std::deque<unsigned char> keys_;
};

}  // namespace gfx
