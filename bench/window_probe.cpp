// Measures the real window from inside: `window_probe startup` prints the
// wall-clock time (ns since the epoch) at which the first menu frame has been
// presented; `window_probe run` prints the milliseconds from the starting-point
// press of square_1 to the presented finished fractal.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/program.h"
#include "drawings/drawings.h"
#include "gfx/layer.h"
#include "gfx/sdl_window.h"
#include "support/draw_recorder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the pixels the program plots.
DrawRecorder* plotted = nullptr;

// Forwards to the real window and watches what passes through.
class Probe final : public gfx::Backend {
public:
    Probe(std::unique_ptr<gfx::Backend> window, bool run) : window_(std::move(window)), run_(run) {}

    bool open(int w, int h, std::string& error) override { return window_->open(w, h, error); }
    bool needs_redraw() override { return window_->needs_redraw(); }
    bool frame_due() override { return window_->frame_due(); }
    int ms_until_frame() override { return window_->ms_until_frame(); }
    std::uint64_t now_ms() override { return window_->now_ms(); }
    [[noreturn]] void window_closed() override { std::exit(0); }

    bool paced() override { return window_->paced(); }
    bool sleep_unless_pressed(std::uint64_t deadline_ms) override { return window_->sleep_unless_pressed(deadline_ms); }

    void present(const gfx::Page& page, const gfx::Rect& changed, int background) override {
        window_->present(page, changed, background);
        if (!run_) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("%lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::exit(0);
        }
        if (pressed_ && plotted->pixel_count >= 100001 && !finished_) {
            finished_ = true;
            std::printf("%.2f\n", std::chrono::duration<double, std::milli>(Clock::now() - press_time_).count());
        }
    }

    void take_events(std::vector<gfx::Event>& events, int) override {
        window_->take_events(events, 0);
        if (!run_) return;
        if (!pressed_) {
            // The prompt is drawn and the pick polls: press now.
            pressed_ = true;
            press_time_ = Clock::now();
            events.push_back({gfx::Event::Kind::press, 500, 500});
            return;
        }
        if (finished_) events.push_back({gfx::Event::Kind::press, 500, 500});
    }

private:
    std::unique_ptr<gfx::Backend> window_;
    bool run_;
    bool pressed_ = false;
    bool finished_ = false;
    Clock::time_point press_time_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool run = argc > 1 && std::strcmp(argv[1], "run") == 0;
    gfx::install_backend(std::make_unique<Probe>(gfx::make_sdl_window("Chaos Game"), run));
    init();
    DrawRecorder recorder;
    recorder.keep_pixels = false;
    plotted = &recorder;
    if (run) {
        square_1();
        return 0;
    }
    run_screens(Screen::menu);
    return 0;
}
