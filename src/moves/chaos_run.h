// The move loop every drawing and the explorer share: a move, one pixel,
// one counter redraw. No events are processed; in a window, the keys that
// pause, step and slow a build-up are looked at after each frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/run.h"
#include "kit/kit.h"

// A frame's worth of moves at the pace runs are shown at.
inline constexpr int moves_per_progress = gfx::paced_moves_per_second * gfx::paced_frame_ms / 1000;

// The speeds a build-up goes at, in moves a second, slowest first; 0 is the
// full pace, moves_per_progress moves a frame.
inline constexpr int run_speeds[] = {1, 2, 5, 20, 100, 0};
inline constexpr int full_speed = static_cast<int>(std::size(run_speeds)) - 1;
// The speed chosen (an index of run_speeds): kept from one build-up to the next.
inline int chosen_run_speed = full_speed;
// The slow speed S goes to.
inline int slow_run_speed = 1;
// Whether every build-up starts paused before its first move (the page's
// Start paused); P typed at the starting point does it for one.
inline bool start_paused = false;
// While a build-up is paused in a window: the move it shows (its i), which
// a settings text copied then names; -1 otherwise.
inline int paused_at_move = -1;

// Keys that come this soon after a build-up's end in a window are its own:
// it waits for them before the screen goes on.
inline constexpr int run_keys_after_end_ms = 500;

// The last moves of a build-up, each with the point it jumped from and what
// the page held where it landed just before (a colour number, or -1: nothing
// to put back), for stepping back through them.
class MoveHistory {
public:
    static constexpr int kept = 1024;  // at least the last thousand
    struct Entry {
        Move move;
        point from;
        int under;
    };
    // Moves first to first + count - 1; a gap before them starts it afresh.
    void add(int first, const Move* m, const int* under, int count, point from) {
        if (ring_.empty()) ring_.resize(kept);
        if (first != end_) begin_ = first;
        for (int k = 0; k < count; ++k) {
            ring_[static_cast<std::size_t>((first + k) % kept)] = {m[k], k > 0 ? m[k - 1].at : from, under[k]};
        }
        end_ = first + count;
        begin_ = std::max(begin_, end_ - kept);
    }
    bool has(int n) const { return n >= begin_ && n < end_; }
    const Entry& operator[](int n) const { return ring_[static_cast<std::size_t>(n % kept)]; }

private:
    std::vector<Entry> ring_;
    int begin_ = 0, end_ = 0;
};

// A fill that can also hand each move to a plot as it makes it:
// fill.each(count, from, plot) calls plot(const Move&) for each, and returns
// the plot.
template <typename Fill>
concept plots_each = requires(Fill& fill, int count, point& from, gfx::Run::Plotter plot) {
    fill.each(count, from, plot);
};

// A build-up of `moves` moves in a window, with the keyboard's say over it.
// The page holds the moves made; the counter names the last one shown, the
// same number every word said about a move names. Paused, the right arrow
// shows the next move (made then, or one made before and taken back) with
// its jump, and the left arrow takes the last one shown back, through the
// last thousand moves however they were made: what the page held under the
// moves taken back is drawn over it, never into it, and going on draws the
// page as it is. At a slow speed each move is shown with its jump. A key
// that comes in the last frame or just after the end is the build-up's: it
// may pause there, to step back. A press (or Enter) finishes at once.
template <typename Fill>
class BuildUp {
public:
    BuildUp(point& current, int moves, point counter, int frame_moves, Fill& fill, bool of_maps, bool escape_leaves,
            int pause_at)
        : run_(counter.x, counter.y, "i = "),
          current_(current),
          moves_(moves),
          pause_at_(pause_at),
          frame_moves_(frame_moves),
          fill_(fill),
          of_maps_(of_maps),
          escape_leaves_(escape_leaves),
          kept_(gfx::backend() && gfx::backend()->paced()) {}

    // Returns false when Escape left it unfinished.
    bool go(const char* after) {
        char said[160];
        std::uint64_t said_at_ms = 0;
        if (start_paused && kept_) act('p');
        keys();
        while (!left_ && made_ < moves_) {
            if (pause_at_ >= 0 && made_ == pause_at_ + 1 && kept_ && !paused_at_reached_) {
                paused_at_reached_ = true;
                if (!paused_) act('p');
            }
            if (paused_) {
                pause();
            } else if (run_speeds[speed_] != 0 && !hurried()) {
                slow_move();
            } else {
                full_frame();
                // Screen readers hear the counter every two seconds of a build-up.
                if (const std::uint64_t ms = gfx::run_ms(); ms >= said_at_ms + 2000 && !paused_) {
                    said_at_ms = ms;
                    std::snprintf(said, sizeof said, "building up, i = %d", made_ - 1);
                    announce(said);
                }
            }
        }
        if (!left_) last_keys();
        mark_shown();
        paused_at_move = -1;
        run_.end();
        if (left_) return false;
        std::snprintf(said, sizeof said, "finished at i = %d. %s", moves_ - 1, after);
        announce(said);
        return true;
    }

private:
    static constexpr int step_ms = 100;        // held, the right arrow steps no faster
    static constexpr int step_burst = 2;       // steps taken at once before that pace holds
    static constexpr int paused_wait_ms = 20;  // between looks at the keys while paused

    bool hurried() const { return gfx::run_hurried(); }

    // Makes `count` moves (at most 256 where out holds them) from the point
    // into out and plots them; `keep`: into the history too, with what they
    // covered. Moves
    // kept nowhere are plotted as they are made where the fill can hand
    // them over so.
    void make(Move* out, int count, bool keep) {
        if constexpr (plots_each<Fill>) {
            if (!keep) {
                run_.plot(count, made_ + count - 1, [&](auto plot) { return fill_.each(count, current_, plot); });
                made_ += count;
                shown_ = made_;
                return;
            }
        }
        const point from = current_;
        fill_(out, count, current_);
        int under[256];
        run_.moves(out, count, made_ + count - 1, keep ? under : nullptr);
        if (keep) history_.add(made_, out, under, count, from);
        made_ += count;
        shown_ = made_;
    }

    // Whether the moves made now go into the history: in a window, and not
    // once pressed (nothing more is stepped through then).
    bool keeping() const { return kept_ && !hurried(); }

    // A frame of moves at the full pace, then the keys.
    void full_frame() {
        if (shown_ < made_) catch_up();
        // After a pause or slow moves the pace counts on from now.
        if (!pacing_) {
            frames_ = made_ / frame_moves_;
            gfx::run_repace(frames_ * moves_per_progress);
        }
        pacing_ = true;
        // A frame's moves, or fewer when they take longer than a frame may
        // (see frame_moves_ms): the build-up then takes longer. Only the
        // last of them can be stepped back to from the pause that may follow
        // the frame: those before go into no history. Once the frame is
        // spent, a history's worth more are made before it ends.
        Move batch[256];
        int to_frame = frame_moves_ - made_ % frame_moves_;
        int spent_left = -1;  // the moves still to make once spent
        // Up to the move to pause at, if it is still to come: the moves
        // just before it can be stepped back to.
        const int last = kept_ && !paused_at_reached_ && pause_at_ >= made_ ? pause_at_ + 1 : moves_;
        while (to_frame > 0 && made_ < last && spent_left != 0) {
            const int remaining = std::min(to_frame, last - made_);
            int count = std::min(remaining, 256);
            // Moves plotted as they are made, kept in no history, go in
            // longer batches.
            if (plots_each<Fill> && spent_left < 0)
                count = std::min(remaining, keeping() ? std::max(256, std::min(4096, remaining - MoveHistory::kept)) : 4096);
            if (spent_left > 0) count = std::min(count, spent_left), spent_left -= count;
            const bool last_ones = remaining - count < MoveHistory::kept || spent_left >= 0;
            make(batch, count, keeping() && last_ones);
            to_frame -= count;
            if (spent_left < 0 && gfx::frame_spent()) spent_left = keeping() ? MoveHistory::kept : 0;
        }
        run_.progress(++frames_ * moves_per_progress);
        keys();
    }

    // One move at the slow speed, shown with its jump, then a wait, the
    // keys looked at meanwhile.
    void slow_move() {
        pacing_ = false;
        step_on();
        const int per_second = run_speeds[speed_];
        if (per_second <= 2) say_move("slowly, ");
        const std::uint64_t next_ms = gfx::run_ms() + static_cast<std::uint64_t>(1000 / per_second);
        for (const int speed = speed_; speed_ == speed && !paused_ && !left_;) {
            const std::uint64_t now = gfx::run_ms();
            if (now >= next_ms) break;
            const int wait = static_cast<int>(std::min<std::uint64_t>(next_ms - now, paused_wait_ms));
            if (run_.aside([&] { return gfx::run_wait(wait); })) {
                mark_shown();
                return;
            }
            keys();
        }
    }

    // The next move shown: one taken back again, or a new one.
    void step_on() {
        if (shown_ < made_) {
            ++shown_;
        } else {
            Move m;
            make(&m, 1, keeping());
        }
        run_.show_counter(shown_ - 1);
        mark_shown();
    }

    void step_back() {
        --shown_;
        run_.show_counter(shown_ - 1);
        mark_shown();
    }

    // Going on from a move taken back: the page is as it is already.
    void catch_up() {
        shown_ = made_;
        run_.show_counter(made_ - 1);
        mark_shown();
    }

    // Whether the left arrow may take the last move shown back: the first
    // move stays, as the counter has drawn it.
    bool can_step_back() const { return shown_ >= 2 && history_.has(shown_ - 1) && history_.has(shown_ - 2); }

    void mark_shown() {
        paused_at_move = paused_ && !hurried() && shown_ > 0 ? shown_ - 1 : -1;
        gfx::StepMarks marks;
        if (shown_ < made_) {
            for (int n = made_ - 1; n >= shown_; --n)
                if (const int under = history_[n].under; under >= 0)
                    marks.pixels.push_back({history_[n].move.at.x, history_[n].move.at.y, under});
        }
        if ((paused_ || run_speeds[speed_] != 0) && !hurried() && shown_ > 0 && history_.has(shown_ - 1)) {
            const MoveHistory::Entry& e = history_[shown_ - 1];
            marks.jump = true;
            marks.from_x = e.from.x, marks.from_y = e.from.y;
            marks.to_x = e.move.towards.x, marks.to_y = e.move.towards.y;
            marks.at_x = e.move.at.x, marks.at_y = e.move.at.y;
        }
        if (paused_ && !hurried())
            for (int n = std::max(0, shown_ - gfx::StepMarks::log_lines); n < shown_; ++n)
                if (history_.has(n)) marks.log.push_back(logged(n, history_[n]));
        run_.aside([&] { gfx::show_steps(marks); });
    }

    // A move as the log lists it: its number, its target (or map), from where to where.
    std::string logged(int n, const MoveHistory::Entry& e) const {
        char line[96];
        std::snprintf(line, sizeof line, "i = %d: %s, %d,%d -> %d,%d", n, target_of(e).c_str(), e.from.x, e.from.y,
                      e.move.at.x, e.move.at.y);
        return line;
    }
    std::string target_of(const MoveHistory::Entry& e) const {
        char target[16];
        if (of_maps_)
            std::snprintf(target, sizeof target, "map %d", e.move.target + 1);
        else
            std::snprintf(target, sizeof target, "%c", 'A' + e.move.target);
        return target;
    }

    void say_move(const char* how) {
        char said[200];
        const MoveHistory::Entry& e = history_[shown_ - 1];
        const std::string target = of_maps_ ? target_of(e) : "towards " + target_of(e);
        std::snprintf(said, sizeof said, "%si = %d: %s, from %d, %d to %d, %d", how, shown_ - 1, target.c_str(),
                      e.from.x, e.from.y, e.move.at.x, e.move.at.y);
        announce(said);
    }

    void say_speed() {
        char said[64];
        if (run_speeds[speed_] == 0)
            std::snprintf(said, sizeof said, "full speed");
        else
            std::snprintf(said, sizeof said, "%d move%s a second", run_speeds[speed_], run_speeds[speed_] == 1 ? "" : "s");
        announce(said);
    }

    void set_speed(int speed) {
        speed_ = chosen_run_speed = std::clamp(speed, 0, full_speed);
        if (speed_ != full_speed) slow_run_speed = speed_;
        if (!paused_) mark_shown();
        say_speed();
    }

    void say_paused() {
        char said[160];
        if (shown_ == 0)
            std::snprintf(said, sizeof said, "paused before the first move. Right arrow: the next move, Space: go on.");
        else
            std::snprintf(said, sizeof said,
                          "paused at i = %d. Right arrow: the next move, left arrow: back, Space: go on.", shown_ - 1);
        announce(said);
    }

    // Acts on one key; the keys that step act only while paused.
    void act(int key) {
        switch (key) {
            case gfx::run_pause:
            case 'p':
            case 'P':
                paused_ = !paused_;
                if (paused_) {
                    mark_shown();
                    say_paused();
                } else {
                    say_going_on();
                }
                break;
            case gfx::run_slow:
            case 'S':
                set_speed(run_speeds[speed_] == 0 ? slow_run_speed : full_speed);
                if (paused_) {
                    paused_ = false;
                    say_going_on();
                }
                break;
            case '+': set_speed(speed_ + 1); break;
            case '-': set_speed(speed_ - 1); break;
            case gfx::key_escape:
                if (escape_leaves_) left_ = true;
                break;
            case gfx::key_save: run_.aside([] { gfx::save_picture(); }); break;
            case gfx::key_copy: gfx::copy_shown(); break;
            default: break;
        }
    }

    void say_going_on() {
        char said[64];
        if (shown_ == 0)
            std::snprintf(said, sizeof said, "going on from the first move");
        else
            std::snprintf(said, sizeof said, "going on from i = %d", shown_ - 1);
        announce(said);
        if (run_speeds[speed_] == 0 && shown_ < made_) catch_up();
        mark_shown();
    }

    // The keys typed since the last look, every one of them; the move they
    // stepped to is said once. A speed chosen from outside (the page's
    // control) is taken too.
    void keys() {
        if (chosen_run_speed != speed_ && !hurried()) set_speed(chosen_run_speed);
        const char* say = nullptr;
        for (int key; !left_ && (key = gfx::run_key()) != 0;) {
            if (hurried()) continue;  // pressed: nothing more to show
            if (key == gfx::key_left || key == gfx::key_right) {
                if (!paused_) act(' ');
                if (const char* how = arrow(key)) say = how;
            } else {
                act(key);
            }
        }
        if (say && paused_ && !left_) say_move(say);
    }

    // Steps as the arrow says; returns how the move it shows is said, if it moved.
    const char* arrow(int key) {
        if (key == gfx::key_right) {
            const auto now = static_cast<std::int64_t>(gfx::run_ms());
            // A held arrow steps every step_ms, but two presses in quick
            // succession both count.
            if (shown_ >= moves_ || now < step_due_ - (step_burst - 1) * step_ms) return nullptr;
            step_due_ = std::max(step_due_, now) + step_ms;
            step_on();
            return "";
        }
        if (!can_step_back()) return nullptr;
        step_back();
        return "back at ";
    }

    // Paused: the keys, looked at until it goes on or a press finishes it.
    void pause() {
        while (paused_ && !left_) {
            if (run_.aside([] { return gfx::run_wait(paused_wait_ms); })) {
                paused_ = false;  // a press: the rest at once
                if (shown_ < made_) catch_up();
                mark_shown();
                return;
            }
            keys();
        }
        pacing_ = false;
    }

    // The keys of the last frame, and those that come just after the end.
    void last_keys() {
        if (!kept_ || hurried()) return;
        const std::uint64_t end_ms = gfx::run_ms();
        for (;;) {
            keys();
            if (left_) return;
            if (paused_) {
                pause();
                if (shown_ < made_) catch_up();
                return;
            }
            if (gfx::run_ms() >= end_ms + run_keys_after_end_ms) return;
            if (run_.aside([] { return gfx::run_wait(paused_wait_ms); })) return;
        }
    }

    gfx::Run run_;
    point& current_;
    const int moves_, pause_at_, frame_moves_;
    Fill& fill_;
    const bool of_maps_;  // a move is named by its map, its line from the point to its image
    const bool escape_leaves_;
    const bool kept_;  // in a window, where keys may step back
    MoveHistory history_;
    int made_ = 0, shown_ = 0;
    int frames_ = 0;  // shown at the full pace, counted as if from the start
    int speed_ = chosen_run_speed;
    bool paused_ = false, left_ = false;
    bool paused_at_reached_ = false;  // pause_at_ made, and paused at once
    bool pacing_ = false;  // at the full pace since the last frame
    std::int64_t step_due_ = 0;  // when the right arrow may step again at its pace
};

// A build-up of `moves` moves, shown a frame every `frame_moves` of them at
// the pace of moves_per_progress moves a frame. fill(out, count, current)
// makes `count` moves from `current` into `out`. `after` is said when it
// ends: what a press does then. `of_maps`: the moves are of maps. In a
// window it pauses once move `pause_at` is made (its i; -1: nowhere). Returns
// false when Escape left it (only where `escape_leaves`).
template <typename Fill>
bool run_steps(point& current, int moves, point counter, int frame_moves, Fill fill, const char* after,
               bool of_maps = false, bool escape_leaves = false, int pause_at = -1) {
    BuildUp<Fill> build_up(current, moves, counter, frame_moves, fill, of_maps, escape_leaves, pause_at);
    return build_up.go(after);
}

// The drawings' moves: halfway towards vertices[choose(current)], a frame
// every moves_per_progress moves. colour(die) is the colour of the pixel;
// vertices[first_label] is the one labelled "A".
template <typename Choose, typename Colour>
void run_moves(point& current, const point* vertices, int moves, point counter, Choose choose, Colour colour,
               int first_label = 0) {
    run_steps(
        current, moves, counter, moves_per_progress,
        [&](Move* out, int count, point& from) {
            for (int k = 0; k < count; ++k) {
                const int die = choose(from);
                from = halfway(from, vertices[die]);
                out[k] = {from, die - first_label, colour(die), vertices[die]};
            }
        },
        "Press anywhere to return to the chooser.");
}
