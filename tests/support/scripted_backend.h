// A backend for tests and tools: no window, a virtual clock, and a script of
// events handed out one step per event-processing call (delay, mousedown,
// getch). When the script runs out the window counts as closed, which throws
// ScriptEnded out of the call that processed events, or ends the process with
// status 0 like the real window when exit_on_close is set.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gfx/backend.h"

namespace gfx {

struct ScriptEnded {};

class ScriptedBackend final : public Backend {
public:
    // Each adds one step holding one event.
    ScriptedBackend& move(int x, int y);
    ScriptedBackend& press(int x, int y, Button button = Button::left);
    ScriptedBackend& key(int code);
    ScriptedBackend& close();
    // A move to (x, y) with the button held.
    ScriptedBackend& drag(int x, int y);
    // A wheel's turn or a pinch at (x, y), magnifying by thousandths / 1000.
    ScriptedBackend& zoom(int x, int y, int thousandths);
    // A move to (x, y), one step that delivers nothing, then a press there:
    // what a user's click looks like to a polling screen.
    ScriptedBackend& click(int x, int y);
    // One step per character.
    ScriptedBackend& type(const std::string& text);
    // Steps that deliver nothing.
    ScriptedBackend& idle(int steps = 1);
    // Merges the last step into the one before it: their events arrive together.
    ScriptedBackend& same_step();
    // A key for a paced run (take_run_key), typed once the clock reads at_ms.
    ScriptedBackend& run_key(std::uint64_t at_ms, int key);
    // A step that runs `action` (checks, for instance) and delivers nothing.
    ScriptedBackend& then(std::function<void()> action);

    std::size_t steps_left() const { return steps_.size(); }

    bool exit_on_close = false;

    // Presented frames: their number, and a hash of each when hash_frames.
    std::size_t presents = 0;
    bool hash_frames = false;
    std::vector<std::uint64_t> frame_hashes;
    // Sees every presented page, and with it what changed since the last.
    std::function<void(const Page&)> on_present;
    std::function<void(const Page&, const Changes&)> on_present_changes;

    // Calls that processed window events (delay, mousedown, getch), and the
    // wait the last one asked for. A wait until an event moves the clock by
    // idle_step_ms, as a step that brings nothing.
    std::uint64_t event_calls = 0;
    int last_wait_ms = 0;
    static constexpr int idle_step_ms = 20;
    // A step's events end its wait at once, as in a window (the clock moves
    // only for steps that bring nothing).
    bool events_end_waits = false;

    // Runs shown at their pace, as in a window, on the virtual clock; a press
    // counts as waiting from press_waiting_at_ms on.
    bool paced_runs = false;
    std::uint64_t press_waiting_at_ms = UINT64_MAX;
    // The clock at each present, kept while runs are paced.
    std::vector<std::uint64_t> present_times;

    // What each screen said for screen readers (kept when record_descriptions
    // is set: a long session says a lot), and each change of typing.
    bool record_descriptions = false;
    std::vector<std::string> descriptions;
    std::vector<bool> typing_changes;

    bool open(int width, int height, std::string& error) override;
    void describe(const char* text) override {
        if (record_descriptions) descriptions.push_back(text);
    }
    void typing(bool on) override { typing_changes.push_back(on); }
    // What a paste brings.
    std::string clipboard;
    std::string clipboard_text() override { return clipboard; }
    // What picture_alone answers.
    bool alone = false;
    bool picture_alone() override { return alone; }
    void present(const Page& page, const Changes& changed, int background, const Overlay& overlay) override;
    Cursor cursor;         // as last presented
    StepMarks step_marks;  // as last presented
    bool paced() override { return paced_runs; }
    int take_run_key() override;
    void running(bool on) override { runs_going = on; }
    bool runs_going = false;
    bool sleep_unless_pressed(std::uint64_t deadline_ms) override;
    void give_turn() override { ++turns_given; }
    std::size_t turns_given = 0;
    void take_events(std::vector<Event>& events, int wait_ms) override;
    // Each look at the clock moves it on by this much (work that takes time).
    int ms_per_clock_read = 0;
    std::uint64_t now_ms() override { return clock_ms_ += static_cast<std::uint64_t>(ms_per_clock_read); }
    // A close: the script ends there (ScriptEnded), or the process.
    void ending() override;

private:
    struct Step {
        std::vector<Event> events;
        std::function<void()> action;
    };
    ScriptedBackend& add(Event e);
    std::deque<Step> steps_;
    std::deque<std::pair<std::uint64_t, int>> run_keys_;
    std::uint64_t clock_ms_ = 0;
};

std::uint64_t hash_page(const Page& page);

// Installs a new scripted backend and opens a 1000 x 1000 window on it.
ScriptedBackend& open_scripted_window();

}  // namespace gfx
