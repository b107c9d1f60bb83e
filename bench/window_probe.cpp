// Measures the real window from inside.
//   window_probe startup  the wall-clock time (ns since the epoch) at which the
//                         first menu frame has been presented;
//   window_probe run      square_1 from the starting-point press: frames shown
//                         during the build-up, the longest gap between two of
//                         them, CPU used meanwhile (per cent, and ms a frame)
//                         and the run's length;
//   window_probe hurry    the same with a press made 500 ms into the build-up:
//                         milliseconds from that press to the chooser shown;
//   window_probe explore [SETTINGS]  as run, for an explorer game of ten
//                         million moves (by default a pentagon at 1/phi, no
//                         target next to the last): Start's build-up;
//   window_probe fill [SETTINGS]  the explorer opened on the game and, once
//                         drawn, D pressed (the next seed): the live fill
//                         from that key until it is drawn again.
// explore and fill also say the main thread's own CPU time, in ms: the
// longest stretch of work, from one frame shown or one rest (a sleep, or a
// wait for events that may wait) to the next; the median and the longest
// from one frame shown to the next (its rests spent asleep); and frames shown
// a second.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "drawings/drawings.h"
#include "explore/link.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/layer.h"
#include "platform/window.h"
#include "screens/screens.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double cpu_ms() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The calling thread's CPU time, in ms.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

enum class Mode { startup, run, hurry, explore, fill };

// Forwards to the real window and watches what passes through.
class Probe final : public gfx::Backend {
public:
    Probe(std::unique_ptr<gfx::Backend> window, Mode mode) : window_(std::move(window)), mode_(mode) {}

    bool open(int w, int h, std::string& error) override { return window_->open(w, h, error); }
    bool needs_redraw() override { return window_->needs_redraw(); }
    std::uint64_t now_ms() override { return window_->now_ms(); }
    bool paced() override { return window_->paced(); }

    bool sleep_unless_pressed(std::uint64_t deadline_ms) override {
        if (mode_ == Mode::hurry && !hurried_ && ms_since(press_time_) >= 500) {
            // A real press in the window's queue, as a user's would be.
            hurried_ = true;
            hurry_time_ = Clock::now();
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 10;
            e.button.y = 10;
            SDL_PushEvent(&e);
        }
        // Each frame of the build-up is shown, then sleeps.
        if (pressed_ && !finished_ && mode_ != Mode::fill) frame_times_.push_back(last_present_);
        if (deadline_ms > window_->now_ms()) rest();
        return window_->sleep_unless_pressed(deadline_ms);
    }

    void describe(const char* text) override {
        window_->describe(text);
        if (mode_ == Mode::fill) {
            if (!std::strstr(text, "Drawn, picture")) return;
            if (!pressed_) {
                // The opening fill is done: the change comes with the next look.
                change_due_ = true;
                return;
            }
            finished_ = true;  // reported as the frame that shows it ends
            return;
        }
        if ((mode_ != Mode::run && mode_ != Mode::explore) || !pressed_ || finished_ ||
            !std::strstr(text, "finished at"))
            return;
        finished_ = true;
        if (mode_ == Mode::run) report();  // the explorer's, once its build-up has returned
    }

    // Frames, the longest gap between two, CPU, and the frames' own work.
    void report() {
        if (reported_) return;
        reported_ = true;
        rest();
        double gap = 0;
        for (std::size_t i = 1; i < frame_times_.size(); ++i)
            gap =
                std::max(gap, std::chrono::duration<double, std::milli>(frame_times_[i] - frame_times_[i - 1]).count());
        const double wall = ms_since(press_time_);
        const double cpu = cpu_ms() - press_cpu_;
        std::vector<double> work = shown_work_ms_;
        std::sort(work.begin(), work.end());
        if (work.empty()) work.push_back(0);
        std::printf("frames %zu gap %.2f cpu %.2f run %.1f cpu_per_frame %.3f longest_work %.2f median_frame %.2f "
                    "longest_frame %.2f fps %.1f\n",
                    frame_times_.size(), gap, 100 * cpu / wall, wall, cpu / static_cast<double>(frame_times_.size()),
                    longest_work_ms_, work[work.size() / 2], work.back(), 1000 * static_cast<double>(presents_) / wall);
    }

    void present(const gfx::Page& page, const gfx::Changes& changed, int background,
                 const gfx::Overlay& overlay) override {
        window_->present(page, changed, background, overlay);
        const auto now = Clock::now();
        if (mode_ == Mode::startup) {
            const auto wall = std::chrono::system_clock::now().time_since_epoch();
            std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(wall).count()));
            gfx::end_program();
        }
        last_present_ = now;
        if (pressed_ && !reported_ && (mode_ == Mode::explore || mode_ == Mode::fill)) {
            ++presents_;
            rest();
            shown_work_ms_.push_back(last_cpu_ - last_frame_cpu_);
            last_frame_cpu_ = last_cpu_;
            if (mode_ == Mode::fill) frame_times_.push_back(now);
            if (mode_ == Mode::fill && finished_) {
                report();
                gfx::end_program();
            }
        }
        if (chooser_started && mode_ == Mode::hurry) {
            finished_ = true;
            std::printf("%.2f\n", ms_since(hurry_time_));
            gfx::end_program();
        }
    }

    void take_events(std::vector<gfx::Event>& events, int wait_ms) override {
        // Only the explorer's looks wait as they ask: the others are answered at once.
        if (mode_ == Mode::fill && wait_ms != 0) rest();
        window_->take_events(events, mode_ == Mode::fill ? wait_ms : 0);
        if (mode_ == Mode::fill) {
            if (change_due_ && !pressed_) {
                begin();
                gfx::Event key{gfx::Event::Kind::key};
                key.key = 'D';
                events.push_back(key);
            }
            return;
        }
        if (!pressed_) {
            // The prompt is drawn and the pick polls: press now.
            pressed_ = true;
            press_time_ = Clock::now();
            press_cpu_ = cpu_ms();
            last_cpu_ = last_frame_cpu_ = thread_cpu_ms();
            events.push_back({gfx::Event::Kind::press, 500, 500});
            return;
        }
        if (finished_) events.push_back({gfx::Event::Kind::press, 500, 500});
    }

    bool chooser_started = false;

    // The moves start now, with no press to wait for.
    void begin() {
        pressed_ = true;
        press_time_ = Clock::now();
        press_cpu_ = cpu_ms();
        last_cpu_ = last_frame_cpu_ = thread_cpu_ms();
    }

private:
    // A frame shown, or the main thread resting: the work since the last was one frame's.
    void rest() {
        const double cpu = thread_cpu_ms();
        if (pressed_ && !reported_) {
            longest_work_ms_ = std::max(longest_work_ms_, cpu - last_cpu_);
        }
        last_cpu_ = cpu;
    }

    std::unique_ptr<gfx::Backend> window_;
    Mode mode_;
    bool pressed_ = false, finished_ = false, hurried_ = false, change_due_ = false, reported_ = false;
    Clock::time_point press_time_, hurry_time_;
    double press_cpu_ = 0;
    Clock::time_point last_present_;
    std::vector<Clock::time_point> frame_times_;
    double last_cpu_ = 0;  // the thread's CPU time at its last rest
    double last_frame_cpu_ = 0;  // and at the last frame shown
    double longest_work_ms_ = 0;
    std::vector<double> shown_work_ms_;
    int presents_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string arg = argc > 1 ? argv[1] : "startup";
    const Mode mode = arg == "run"       ? Mode::run
                      : arg == "hurry"   ? Mode::hurry
                      : arg == "explore" ? Mode::explore
                      : arg == "fill"    ? Mode::fill
                                         : Mode::startup;
    auto probe = std::make_unique<Probe>(gfx::make_window("Chaos Game"), mode);
    Probe& watch = *probe;
    gfx::install_backend(std::move(probe));
    init();
    if (mode == Mode::startup) run_screens(Screen::menu);
    const char* settings = argc > 2 ? argv[2] : "v=5 r=1/phi rule=not-neighbour colour=target moves=1e7";
    if (mode == Mode::explore) {
        watch.begin();
        explore::play_game(explore::read_settings(settings).game, "");
        watch.report();
        gfx::end_program();
    }
    if (mode == Mode::fill) {
        explore::offer_game(explore::read_settings(settings));
        explorer();
        gfx::end_program();
    }
    play_preset("square_1");
    watch.chooser_started = true;
    if (mode == Mode::hurry) start();
    gfx::end_program();
}
