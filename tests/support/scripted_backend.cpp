/*
 * Plays a scripted user against the graphics library with no real window or real time. The
 * chaining calls queue steps, and take_events uses up one per call, moving the virtual clock,
 * running the step's action and handing over its events. Keys for paced runs wait in a queue of
 * their own and are released by that same clock, which sleep_unless_pressed also advances.
 * Presented pages are counted, and hashed or passed to callbacks on request.
 */
#include "scripted_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/graphics.h"
#include "gfx/layer.h"

namespace gfx {

ScriptedBackend& ScriptedBackend::add(Event e) {
    steps_.push_back({{e}, {}});
    return *this;
}

ScriptedBackend& ScriptedBackend::move(int x, int y) { return add({Event::Kind::pointer_move, x, y}); }
ScriptedBackend& ScriptedBackend::press(int x, int y, Button button) { return add({Event::Kind::press, x, y, button}); }
ScriptedBackend& ScriptedBackend::key(int code) { return add({Event::Kind::key, 0, 0, Button::left, code}); }
ScriptedBackend& ScriptedBackend::close() { return add({Event::Kind::close}); }
ScriptedBackend& ScriptedBackend::drag(int x, int y) {
    Event e{Event::Kind::pointer_move, x, y};
    e.held = true;
    return add(e);
}
ScriptedBackend& ScriptedBackend::zoom(int x, int y, int thousandths) {
    return add({Event::Kind::zoom, x, y, Button::left, thousandths});
}
ScriptedBackend& ScriptedBackend::click(int x, int y) { return move(x, y).idle(1).press(x, y); }

ScriptedBackend& ScriptedBackend::type(const std::string& text) {
    // Unsigned, so that a character above 127 gives a positive key code.
    for (unsigned char c : text) key(c);
    return *this;
}

ScriptedBackend& ScriptedBackend::idle(int steps) {
    for (int i = 0; i < steps; ++i) steps_.push_back({});
    return *this;
}

ScriptedBackend& ScriptedBackend::then(std::function<void()> action) {
    steps_.push_back({{}, std::move(action)});
    return *this;
}

ScriptedBackend& ScriptedBackend::same_step() {
    if (steps_.size() < 2) return *this;
    Step last = std::move(steps_.back());
    steps_.pop_back();
    // Appending keeps the script's order: press(1, 1).key(13).same_step() leaves one step that
    // delivers the press, then the key.
    steps_.back().events.insert(steps_.back().events.end(), last.events.begin(), last.events.end());
    return *this;
}

bool ScriptedBackend::open(int, int, std::string&) { return true; }

void ScriptedBackend::present(const Page& page, const Changes& changed, int, const Overlay& shown) {
    // Counted before the callbacks run, so a callback finds its own frame already included.
    ++presents;
    cursor = shown.cursor;
    step_marks = shown.step;
    if (paced_runs) present_times.push_back(clock_ms_);
    if (hash_frames) frame_hashes.push_back(hash_page(page));
    if (on_present) on_present(page);
    if (on_present_changes) on_present_changes(page, changed);
}

void ScriptedBackend::take_events(std::vector<Event>& events, int wait_ms) {
    ++event_calls;
    last_wait_ms = wait_ms;
    if (steps_.empty()) {
        events.push_back({Event::Kind::close});
        return;
    }
    // Off the queue before its action runs, so the action may add steps and steps_left() no longer
    // counts this one.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (!events_end_waits || step.events.empty())
        clock_ms_ += static_cast<std::uint64_t>(wait_ms == until_an_event ? idle_step_ms : wait_ms);
    if (step.action) step.action();
    events.insert(events.end(), step.events.begin(), step.events.end());
}

ScriptedBackend& ScriptedBackend::run_key(std::uint64_t at_ms, int key) {
    run_keys_.emplace_back(at_ms, key);
    return *this;
}

int ScriptedBackend::take_run_key() {
    // Only the front key is looked at, so a key added later with an earlier time still waits its
    // turn.
    if (run_keys_.empty() || run_keys_.front().first > clock_ms_) return 0;
    const int key = run_keys_.front().second;
    run_keys_.pop_front();
    return key;
}

bool ScriptedBackend::sleep_unless_pressed(std::uint64_t deadline_ms) {
    // A press waiting cuts every sleep short, as in a window.
    if (clock_ms_ >= press_waiting_at_ms) return true;
    // Stops at the deadline or the press, whichever is first: from 100 with deadline 150, a press
    // at 130 gives 130 and true, one at 200 gives 150 and false. The max keeps a past deadline
    // from turning the clock back.
    clock_ms_ = std::max(clock_ms_, std::min(deadline_ms, press_waiting_at_ms));
    return clock_ms_ >= press_waiting_at_ms;
}

void ScriptedBackend::ending() {
    if (exit_on_close) std::exit(0);
    throw ScriptEnded{};
}

std::uint64_t hash_page(const Page& page) {
    // FNV-1a over 64-bit words: pages are large and hashed often.
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t n = page.pixels.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, &page.pixels[i], 8);
        h = (h ^ word) * 1099511628211ull;
    }
    // What is left after the whole words goes in singly: with n = 19, two words and then three
    // single pixels.
    for (; i < n; ++i) h = (h ^ page.pixels[i]) * 1099511628211ull;
    return h;
}

ScriptedBackend& open_scripted_window() {
    auto backend = std::make_unique<ScriptedBackend>();
    // Taken before the move, which hands over ownership but leaves the object where it is.
    auto& ref = *backend;
    install_backend(std::move(backend));
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "", 1000, 1000);
    return ref;
}

}  // namespace gfx
