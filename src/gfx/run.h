// A run of moves, drawn at the cost of its moves: each move's pixel is stored
// straight into the active page, with no look at what it held (the canvas
// finds the pixels that changed when a window next takes the page's
// changes), and its counter is kept as a number, both handed to the canvas
// only when anything else needs them (a frame, the run's end, a pixel that
// must blend or lies in pending text). Every page and frame is what putpixel
// and outcounterxy after each move would give: the counter's text is opaque,
// so any pixel stored in its cells before it is drawn is covered, as it
// would be by the next counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "graphics.h"
#include "layer.h"

namespace gfx {

// The canvas's side of a run.
Canvas::RunAccess run_access();
void run_sync(int stored);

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
        std::uint8_t* stored = a_.stored;
        const std::uint8_t* blended = a_.blended_rows;
        int plotted = plotted_;
        const int width = a_.width, height = a_.height;
        const Rect text = a_.text_box;
        for (int i = 0; i < count; ++i) {
            const int x = m[i].at.x, y = m[i].at.y;
            if (under) under[i] = -1;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
            if (under && !text.contains(x, y)) under[i] = pixels[at];
            if (text.contains(x, y) || (blended[y] && !a_.plain(at))) {
                plotted_ = plotted;
                put_aside(x, y, m[i].colour);
                pixels = a_.pixels, stored = a_.stored, blended = a_.blended_rows;
                plotted = plotted_;
                continue;
            }
            pixels[at] = colour_index(m[i].colour);
            stored[at >> Canvas::run_chunk_shift] = 1;
            ++plotted;
        }
        plotted_ = plotted;
        number_ = n_last;
        counter_owed_ = true;
    }

    // What each(plot) hands to plot(const Move&) plots: a move's pixel
    // stored where it may be, as moves() stores it, with what it needs kept
    // in its own members (which the mover keeps where the stores of the
    // pixels cannot change them); a move on a row that blends or holds
    // pending text is put aside, to be plotted through the run once the
    // others are stored. No move stored so lies on such a row, so each
    // pixel still ends as the last move to it left it.
    class Plotter {
    public:
        // Inline into the mover's loop, whatever the compiler guesses: a call
        // a move costs as much as the move.
        template <typename Move>
        [[gnu::always_inline]] void operator()(const Move& m) {
            const int x = m.at.x, y = m.at.y;
            if (static_cast<unsigned>(x) < width_ && static_cast<unsigned>(y) < height_) {
                if (aside_rows_[y]) {
                    aside_[asides_++] = {x, y, m.colour};
                } else {
                    const std::size_t at = static_cast<std::size_t>(y) * width_ + static_cast<unsigned>(x);
                    pixels_[at] = colour_index(m.colour);
                    stored_[at >> Canvas::run_chunk_shift] = 1;
                }
            }
        }

    private:
        friend class Run;
        struct Aside {
            int x, y, colour;
        };
        Plotter(Run& run, const std::uint8_t* aside_rows, Aside* aside)
            : pixels_(run.a_.pixels),
              stored_(run.a_.stored),
              aside_rows_(aside_rows),
              width_(static_cast<unsigned>(run.a_.width)),
              height_(static_cast<unsigned>(run.a_.height)),
              aside_(aside) {}
        std::uint8_t* pixels_;
        std::uint8_t* stored_;
        const std::uint8_t* aside_rows_;  // rows that blend or hold pending text: 1
        unsigned width_, height_;
        Aside* aside_;
        int asides_ = 0;
    };

    // Plots the `count` moves that each(plot) hands to plot, a Plotter (and
    // returns it with what it kept): as moves() would plot them, with no
    // batch of them written and read back. The counter ends at n_last.
    template <typename Each>
    void plot(int count, int n_last, Each each) {
        if (watched_) {
            struct Made {
                Point at;
                int colour;
            };
            std::vector<Made> made;
            made.reserve(static_cast<std::size_t>(count));
            each([&made](const auto& m) { made.push_back({{m.at.x, m.at.y}, m.colour}); });
            moves(made.data(), count, n_last);
            return;
        }
        // All counted at once, those plotted through the run too.
        plotted_ += count;
        if (asides_.size() < static_cast<std::size_t>(count)) asides_.resize(static_cast<std::size_t>(count));
        aside_rows_.assign(a_.blended_rows, a_.blended_rows + a_.height);
        const Rect text = a_.text_box.clipped(a_.width, a_.height);
        for (int y = text.y0; y <= text.y1 && !text.empty(); ++y) aside_rows_[static_cast<std::size_t>(y)] = 1;
        const Plotter done = each(Plotter(*this, aside_rows_.data(), asides_.data()));
        for (int k = 0; k < done.asides_; ++k) plot_aside(asides_[static_cast<std::size_t>(k)]);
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
    struct Point {
        int x, y;
    };
    int colour_under(int x, int y) {
        const Page& page = gfx::page(getactivepage());
        if (x < 0 || y < 0 || x >= page.width || y >= page.height || a_.text_box.contains(x, y)) return -1;
        return page.at(x, y);
    }
    // A move whose pixel on the page blends or lies in pending text, through
    // putpixel. The counter stays as it stood before the moves being
    // plotted: the counter drawn after them covers whatever of its cells
    // they changed, as the counter drawn after each move would.
    void put_aside(int x, int y, int colour) {
        putpixel(x, y, colour);
        take();
    }
    // A move a Plotter put aside.
    void plot_aside(const Plotter::Aside& m) {
        const std::size_t at = static_cast<std::size_t>(m.y) * static_cast<std::size_t>(a_.width) + m.x;
        if (!a_.text_box.contains(m.x, m.y) && (!a_.blended_rows[m.y] || a_.plain(at))) {
            a_.pixels[at] = colour_index(m.colour);
            a_.stored[at >> Canvas::run_chunk_shift] = 1;
        } else {
            put_aside(m.x, m.y, m.colour);
        }
    }
    void give() {
        if (watched_) return;
        run_sync(plotted_);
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
    std::vector<Plotter::Aside> asides_;
    std::vector<std::uint8_t> aside_rows_;
    int plotted_ = 0;
    int number_ = 0;
    bool counter_owed_ = false;
};

}  // namespace gfx
