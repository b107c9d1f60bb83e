// The layer's state for the whole run, shared by its drawing interface and
// input (graphics.cpp) and its runs (run.cpp); nothing outside the layer
// includes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backend.h"
#include "canvas.h"
#include "font.h"
#include "input.h"

namespace gfx {

struct Layer {
    FontSet fonts;
    Canvas canvas{fonts};
    InputState input;
    std::unique_ptr<Backend> backend;
    std::vector<Event> events;
    std::vector<Event> held;  // taken from the backend, left for the next call
    bool moved_in_call = false, pressed_in_call = false;
    std::uint64_t run_started_ms = 0;
    std::uint64_t frame_began_ms = 0;  // when the frame's work began: shown, due, or a run's moves
    std::uint64_t last_present_ms = 0;
    std::uint64_t turn_began_ms = 0;  // when the backend last had its turn: it waited, slept or was given one
    bool presented = false;
    bool hurry = false;   // a press came during the build-up: the rest at once
    bool typing = false;  // getch is waiting, and no press has been polled since
    Overlay shown;        // the keyboard's cursor and a paused run's steps, as the window shows them
    bool runs_watched = false;
    bool last_call_had_events = true;
    std::uint64_t changes_at_last_call = 0;
    int quiet_calls = 0;  // calls in a row with no event and nothing drawn before them
    bool working = false;  // the screen has work of its own: the next poll must not idle
    bool working_next_frame = false;  // and it waits for the next frame
};

extern Layer the_layer;
inline Layer& layer() { return the_layer; }

// The backend has had its turn: waited for events, slept or been given one.
void backend_had_turn();

// The visible page's changes, shown now; shown if a frame is due and
// anything changed.
void present(const Changes& changed);
const Changes& take_visual_changes();
void present_if_due();

// Whether a press that counts, Enter (which presses) or a close is held for
// the next call.
bool press_held();

}  // namespace gfx
