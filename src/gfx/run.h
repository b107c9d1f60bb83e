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

private:
    // What a plotter keeps of the run's access to the page, by value.
    struct Access {
        Access(const Canvas::RunAccess& a, int plotted_so_far)
            : pixels(a.pixels),
              blended(a.blended_rows),
              list(a.list),
              listed(a.listed),
              plotted(plotted_so_far),
              width(a.width),
              height(a.height),
              text(a.text_box) {}
        std::uint8_t* pixels;
        const std::uint8_t* blended;
        Changes::Pixel* list;
        int listed, plotted, width, height;
        Rect text;
    };

public:
    // Plots moves one at a time, each as it is made (x, y in m.at, and
    // m.colour): the page's memory, its list and the counts are kept in
    // its own fields, which the stores of the pixels cannot change, and
    // handed back by finish. With `keeps_under`, what the page held where
    // each move plots, just before it, goes into under[i] for the i-th: a
    // colour number, or -1 off the page and in the counter's cells, which the
    // counter covers anyway.
    template <bool keeps_under>
    class Plotter {
    public:
        Plotter(Run& run, int first_number, int* under)
            : run_(&run), under_(under), first_(first_number), page_(run.a_, run.plotted_) {}

        // Inline into the loop that makes the moves, whatever its size: a
        // call a move would keep this plotter in memory.
        template <typename M>
        [[gnu::always_inline]] void operator()(const M& m) {
            const int x = m.at.x, y = m.at.y, i = made_++;
            if constexpr (keeps_under) under_[i] = -1;
            if (x < 0 || y < 0 || x >= page_.width || y >= page_.height) return;
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(page_.width) + x;
            if constexpr (keeps_under)
                if (!page_.text.contains(x, y)) under_[i] = page_.pixels[at];
            if (page_.blended[y] || page_.text.contains(x, y) || page_.listed == Changes::max_listed) {
                page_ = through_canvas(*run_, page_, first_ + i - 1, i > 0, x, y, m.colour);
                return;
            }
            // A pixel already of its colour changes nothing a window must show
            // again: once a picture has filled in, most moves land so.
            std::uint8_t& p = page_.pixels[at];
            const std::uint8_t c = colour_index(m.colour);
            if (p == c) return;
            p = c;
            page_.list[page_.listed++] = {x, y};
            ++page_.plotted;
        }

    private:
        friend class Run;
        Run* run_;
        int* under_;
        int first_, made_ = 0;
        Access page_;
    };

    // The pixels plot stored, handed back: the counter ends at the last move.
    template <bool keeps_under>
    void finish(const Plotter<keeps_under>& plot) {
        hand_back(plot.page_, plot.first_ + plot.made_ - 1, true);
    }

    // `count` moves that make(plotter) hands to the plotter it is given and
    // returns, the counter ending at n_last.
    template <typename Make>
    void plot_moves(int count, int n_last, Make make) {
        finish(make(Plotter<false>(*this, n_last - count + 1, nullptr)));
    }

    // Whether each move goes through putpixel and outcounterxy (see watch_runs).
    bool watched() const { return watched_; }

    // Plots each of `count` moves, the counter ending at n_last. With
    // `under`, what the page held where each move plots goes into under[i]
    // (see Plotter).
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
        if (under) {
            Plotter<true> plot(*this, n_last - count + 1, under);
            for (int i = 0; i < count; ++i) plot(m[i]);
            finish(plot);
        } else {
            Plotter<false> plot(*this, n_last - count + 1, nullptr);
            for (int i = 0; i < count; ++i) plot(m[i]);
            finish(plot);
        }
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
    void hand_back(const Access& page, int number, bool owed) {
        a_.listed = page.listed;
        plotted_ = page.plotted;
        number_ = number;
        counter_owed_ = owed;
    }
    // A move's pixel by putpixel, the counter showing the move before it
    // (`number`; drawn unless `after_first` is false and none was owed):
    // seldom, and kept out of the loop that plots, which keeps its access
    // by value.
    [[gnu::noinline]] static Access through_canvas(Run& run, const Access& page, int number, bool after_first, int x,
                                                   int y, int colour) {
        run.hand_back(page, number, after_first || run.counter_owed_);
        run.give();
        putpixel(x, y, colour);
        run.take();
        return {run.a_, run.plotted_};
    }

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
