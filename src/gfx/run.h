// A run of moves, drawn at the cost of its moves: each move's pixel is stored
// straight into the active page and listed as changed (unless it already had
// that colour), and its counter is kept as a number, both handed to the
// canvas only when anything else needs them (a frame, the run's end, a pixel
// that must blend or lies in pending text). Every page and frame is what
// putpixel and outcounterxy after each move would give: the counter's text
// is opaque, so any pixel stored in its cells before it is drawn is covered,
// as it would be by the next counter.
#pragma once

#include <cstddef>

#include "canvas.h"
#include "graphics.h"
#include "layer.h"

namespace gfx {

// The canvas's side of a run.
Canvas::RunAccess run_access();
void run_sync(int listed, int plotted);

// Watched (a test recording every pixel and text), each move goes through
// putpixel and outcounterxy as any other drawing does.
void watch_runs(bool on);
bool runs_watched();

class Run {
public:
    // The counter is drawn as outcounterxy(counter_x, counter_y, prefix, n).
    Run(int counter_x, int counter_y, const char* prefix)
        : counter_x_(counter_x), counter_y_(counter_y), prefix_(prefix), watched_(runs_watched()) {
        run_begin();
        take();
    }

    // Plots each of `count` moves (x, y in m.at, and m.colour), the counter
    // ending at n_last. With `under`, what the page held
    // where each move plots, just before it, goes into under[i]: a colour
    // number, or -1 off the page and in the counter's cells, which the
    // counter covers anyway.
    template <typename Moves>
    void moves(const Moves* m, int count, int n_last, int* under = nullptr) {
        if (watched_) {
            for (int i = 0; i < count; ++i) {
                if (under) under[i] = colour_under(m[i].at.x, m[i].at.y);
                putpixel(m[i].at.x, m[i].at.y, m[i].colour);
                outcounterxy(counter_x_, counter_y_, prefix_, n_last - count + 1 + i);
            }
            return;
        }
        // Kept in locals, which the stores of the pixels cannot change.
        std::uint8_t* pixels = a_.pixels;
        const std::uint8_t* blended = a_.blended_rows;
        Changes::Pixel* list = a_.list;
        int listed = a_.listed, plotted = plotted_;
        const int width = a_.width, height = a_.height;
        const Rect text = a_.text_box;
        for (int i = 0; i < count; ++i) {
            const int x = m[i].at.x, y = m[i].at.y;
            if (under) under[i] = -1;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
            if (under && !text.contains(x, y)) under[i] = pixels[at];
            if (blended[y] || text.contains(x, y) || listed == Changes::max_listed) {
                a_.listed = listed;
                plotted_ = plotted;
                number_ = n_last - count + i;
                counter_owed_ = i > 0 || counter_owed_;
                give();
                putpixel(x, y, m[i].colour);
                take();
                pixels = a_.pixels, blended = a_.blended_rows, list = a_.list;
                listed = a_.listed, plotted = plotted_;
                continue;
            }
            // A pixel already of its colour changes nothing a window must show
            // again: once a picture has filled in, most moves land so.
            std::uint8_t& p = pixels[at];
            if (p == colour_index(m[i].colour)) continue;
            p = colour_index(m[i].colour);
            list[listed++] = {x, y};
            ++plotted;
        }
        a_.listed = listed;
        plotted_ = plotted;
        number_ = n_last;
        counter_owed_ = true;
    }

    // Runs f, which may draw or show frames (a paused run's marks and
    // waits), with the pixels stored so far handed to the canvas first.
    template <typename F>
    auto aside(F f) {
        give();
        struct Retake {
            Run& run;
            ~Retake() { run.take(); }
        } retake{*this};
        return f();
    }

    // The counter showing n, now.
    void show_counter(int n) {
        aside([&] { outcounterxy(counter_x_, counter_y_, prefix_, n); });
    }

    // A frame of the build-up (see run_progress).
    void progress(int moves_done) {
        give();
        run_progress(moves_done);
        take();
    }

    void end() {
        give();
        run_end();
    }

private:
    int colour_under(int x, int y) {
        const Page& page = gfx::page(getactivepage());
        if (x < 0 || y < 0 || x >= page.width || y >= page.height || a_.text_box.contains(x, y)) return -1;
        return page.at(x, y);
    }
    void give() {
        if (watched_) return;
        run_sync(a_.listed, plotted_);
        plotted_ = 0;
        if (counter_owed_) outcounterxy(counter_x_, counter_y_, prefix_, number_);
        counter_owed_ = false;
    }
    void take() {
        if (!watched_) a_ = run_access();
    }

    const int counter_x_, counter_y_;
    const char* const prefix_;
    const bool watched_;
    Canvas::RunAccess a_;
    int plotted_ = 0;
    int number_ = 0;
    bool counter_owed_ = false;
};

}  // namespace gfx
