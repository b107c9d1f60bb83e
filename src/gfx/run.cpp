// A run's frames, pace, keys and marks, and the canvas's side of its moves.
#include "run.h"

#include "layer.h"
#include "layer_state.h"

namespace gfx {

void run_begin() {
    Layer& l = layer();
    l.run_started_ms = l.frame_began_ms = l.backend->now_ms();
    l.hurry = false;
    l.canvas.set_in_run(true);
    l.backend->running(true);
}

void run_end() {
    Layer& l = layer();
    l.canvas.set_in_run(false);
    show_steps({});
    l.backend->running(false);
}

int run_key() {
    Layer& l = layer();
    if (!l.backend->paced()) return 0;
    // S or P typed before the run, at its starting point, starts it slowly
    // or paused.
    if (const int early = l.input.take_shortcut("sSpP")) return early;
    return l.backend->take_run_key();
}

bool run_wait(int ms) {
    Layer& l = layer();
    // A paused run waits many times over the same picture: shown when it changed.
    if (l.canvas.has_changes(l.canvas.visual_page()) || l.backend->needs_redraw()) present(take_visual_changes());
    l.hurry = press_held() || l.backend->sleep_unless_pressed(l.backend->now_ms() + static_cast<std::uint64_t>(ms));
    backend_had_turn();
    l.frame_began_ms = l.backend->now_ms();
    return l.hurry;
}

bool run_hurried() { return layer().hurry; }

void run_repace(int moves_done) {
    Layer& l = layer();
    l.run_started_ms = l.backend->now_ms() - static_cast<std::uint64_t>(moves_done) * 1000 / paced_moves_per_second;
}

void show_steps(const StepMarks& marks) {
    Layer& l = layer();
    if (marks == l.shown.step) return;
    l.canvas.show_again(l.shown.step.box());
    l.canvas.show_again(marks.box());
    l.shown.step = marks;
}

std::uint64_t run_ms() { return layer().backend->now_ms() - layer().run_started_ms; }

Canvas::RunAccess run_access() { return layer().canvas.run_access(); }

void run_sync(int stored) { layer().canvas.run_sync(stored); }

void watch_runs(bool on) { layer().runs_watched = on; }

bool runs_watched() { return layer().runs_watched; }

bool frame_spent() {
    Layer& l = layer();
    return l.backend->paced() && l.backend->now_ms() >= l.frame_began_ms + frame_moves_ms;
}

void run_progress(int moves_done) {
    Layer& l = layer();
    // Nobody watches a headless run build up: it is shown once it has ended.
    if (!l.backend->paced()) return;
    if (l.hurry) {
        // The rest as fast as it goes, a frame shown when one is due, and
        // the window given its turn between frames of moves.
        present_if_due();
        l.backend->sleep_unless_pressed(l.backend->now_ms());
        backend_had_turn();
        l.frame_began_ms = l.backend->now_ms();
        return;
    }
    // Every call is one frame of the build-up: shown, then a sleep until the
    // pace has caught up with the moves done.
    present(take_visual_changes());
    const std::uint64_t due = l.run_started_ms + static_cast<std::uint64_t>(moves_done) * 1000 / paced_moves_per_second;
    l.hurry = press_held() || l.backend->sleep_unless_pressed(due);
    backend_had_turn();
    l.frame_began_ms = l.backend->now_ms();
}

}  // namespace gfx
