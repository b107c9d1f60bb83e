// A window that shows nothing anywhere: the template of a platform, and the
// tests' view of what every platform's window is given. Each method says what
// a real platform does in its place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/pixel_window.h"

namespace gfx {

class DummyWindow final : public PixelWindow {
public:
    explicit DummyWindow(PixelSize size) : size_(size) {}

    // A real platform opens its window here at width x height, or as many
    // device pixels as the desktop's scale asks for, and on failure says
    // what is missing in `error`.
    bool open(int, int, std::string&) override { return true; }

    // The window's size in device pixels, as it is now.
    PixelSize pixel_size() override { return size_; }

    // The pixels to write this frame into: the window's own where they are
    // 32 bits in a layout PixelLayout can say, else staged().
    FramePixels frame_pixels(PixelSize size) override {
        FramePixels frame = staged(size);
        frame.layout = layout;
        return frame;
    }

    // Puts the written rectangle on the screen.
    void show(const Rect& written, std::uint32_t) override { shown.push_back(written); }

    // Waits up to wait_ms (until_an_event: without end) for the window's
    // events and appends them, positions mapped with to_page. Here no event
    // comes but those the tests queue and a close when asked for, and the
    // clock moves on by the wait.
    void take_events(std::vector<Event>& events, int wait_ms) override {
        clock_ms_ += wait_ms > 0 ? static_cast<std::uint64_t>(wait_ms) : 1;
        events.insert(events.end(), queued_.begin(), queued_.end());
        queued_.clear();
        if (closing) events.push_back({Event::Kind::close});
    }

    // Milliseconds from any fixed moment.
    std::uint64_t now_ms() override { return clock_ms_ += ms_per_clock_read; }

    // Sleeps until the clock reads the deadline, returning early when a
    // press or close is waiting.
    bool sleep_unless_pressed(std::uint64_t deadline_ms) override {
        clock_ms_ = std::max(clock_ms_, deadline_ms);
        return closing;
    }

    // Shows the text in the window's title for a few seconds, then the
    // window's own title again.
    void show_note(const char* text) override { notes.emplace_back(text); }

    // Not a real platform's: the window resized or closed from outside, the
    // layout of its pixels, and every rectangle shown, for the tests.
    void resize(PixelSize size) { size_ = size; }
    void queue(const Event& e) { queued_.push_back(e); }
    bool closing = false;
    std::uint64_t ms_per_clock_read = 0;  // each look at the clock moves it on so much (work that takes time)
    PixelLayout layout;
    using PixelWindow::pixels_lost;
    using PixelWindow::staged_pixels;
    std::vector<Rect> shown;
    std::vector<std::string> notes;

private:
    PixelSize size_{};
    std::uint64_t clock_ms_ = 0;
    std::vector<Event> queued_;
};

}  // namespace gfx
