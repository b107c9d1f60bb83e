// Drawing state: two pages, colours, text style, and the primitives that draw
// on the active page with clipping. Plain C++, no platform.
//
// Text may be kept pending: the latest outtextxy is remembered instead of
// drawn while nothing else touches its cells, and a newer text whose cells
// cover it replaces it. Whatever reads or draws over those cells, or reads a
// page, draws it first, so every page read back is exactly what drawing every
// text at once gives.
#pragma once

#include <string>
#include <vector>

#include "font.h"
#include "page.h"
#include "palette.h"

namespace gfx {

class Canvas {
public:
    explicit Canvas(FontSet& fonts) : fonts_(fonts) {}

    void reset(int width, int height);

    void set_color(int c);
    void set_bkcolor(int c);
    int bkcolor() const { return bkcolor_; }
    int color() const { return color_; }
    void set_text_style(TextStyle style);
    TextStyle text_style() const { return style_; }

    void clear();
    // The visible page's `area` is to be shown again, its pixels unchanged
    // (what was drawn over it in the window has moved).
    void show_again(const Rect& area) { changed_[visual_].add(area.clipped(width_, height_)); }
    void put_pixel(int x, int y, int c) {
        if (pending_.active && pending_.page == active_ && pending_.box.contains(x, y)) flush_text();
        plot(x, y, colour_index(c), !in_run_);
    }

    // During a run nothing polls, so whether a pixel really changed need not
    // be known: its pixels are stored without reading the page first (a run
    // plots all over it, and each read would wait on memory). Most of a
    // run's pixels are stored by the run itself (see run_access).
    void set_in_run(bool on) { in_run_ = on; }
    void line(int x0, int y0, int x1, int y1);
    void rectangle(int left, int top, int right, int bottom);
    void fill_ellipse(int cx, int cy, int rx, int ry);
    void out_text(int x, int y, const char* text);
    // out_text(x, y, prefix followed by n in decimal), for a counter drawn
    // after every move: while it stays pending and its digits keep their
    // width, only the number is kept, and it is formatted when drawn.
    void out_counter(int x, int y, const char* prefix, int n) {
        const PendingText& p = pending_;
        // The previous value, pending in the same place and look, with as
        // many digits: the new one has the same cells and covers it.
        if (p.active && p.number >= 0 && p.prefix == prefix && n >= p.first_number && n <= p.last_number &&
            p.page == active_ && p.x == x && p.y == y && p.style == style_ && p.fg == color_ && p.bg == bkcolor_)
            pending_.number = n;
        else
            out_new_counter(x, y, prefix, n);
    }
    int text_width(const char* text) const;
    int text_width(const char* text, std::size_t& length) const;
    int text_height() const { return text_height_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void set_active_page(int p);
    void set_visual_page(int p);
    int active_page() const { return active_; }
    int visual_page() const { return visual_; }

    // Page `to` becomes what page `from` is: its pixels, blends and finer
    // text, all changed.
    void copy_page(int from, int to);

    // Draws the pending text now, if any.
    void flush_text();
    // Reading a page draws any pending text first.
    const Page& page(int p);
    // Pixels of page p changed since the last take_changes(p); valid until
    // the next call.
    const Changes& take_changes(int p);
    bool has_changes(int p) const {
        return !changed_[p].empty() || (pending_.active && pending_.page == p) || run_stored_[p].any;
    }

    // Grows whenever a pixel of any page changes.
    std::uint64_t changes() const { return changes_; }

    // What a run's moves may write to directly until the next run_sync: the
    // active page's pixels, a flag for each run of `run_chunk` pixels (in the
    // page's row-major order) to set when any of them is stored, and where a
    // pixel must go through put_pixel instead (rows that blend, the pending
    // text's cells). The run reads no pixel to know whether it changed: the
    // pixels of flagged runs are compared with what they held when the
    // page's changes were last taken, and those that differ are listed then.
    struct RunAccess {
        std::uint8_t* pixels = nullptr;
        std::uint8_t* stored = nullptr;
        const std::uint8_t* blended_rows = nullptr;
        // On a row that blends, a pixel blends where its blend or any finer
        // text's colours are not 0.
        const std::uint8_t* blend = nullptr;
        const std::uint8_t* fine_colours[2] = {nullptr, nullptr};
        int width = 0, height = 0;
        Rect text_box;
        // Whether the pixel at `at`, on a row that blends, shows only its own colour.
        bool plain(std::size_t at) const {
            return blend[at] == 0 && (!fine_colours[0] || fine_colours[0][at] == 0) &&
                   (!fine_colours[1] || fine_colours[1][at] == 0);
        }
    };
    static constexpr int run_chunk_shift = 6;
    RunAccess run_access();
    // The run has stored `stored` pixels since run_access.
    void run_sync(int stored);

    // Off: every text is drawn the moment it is asked for.
    void set_deferred_text(bool on);

    // From now on texts are also drawn at factor 2 or 3, for a window that
    // shows a page pixel as that many device pixels across.
    void want_fine_text(int factor);

private:
    // A text to draw: where, how, and its characters (kept here when short
    // enough, as every counter is, so that keeping it copies no more).
    struct PendingText {
        bool active = false;
        int page = 0;
        int x = 0, y = 0;
        TextStyle style;
        int fg = 0, bg = 0;
        Rect box;
        const char* text = nullptr;
        char kept[64];
        // A counter kept as its number (>= 0): the characters are prefix and
        // number, the box holds any number in first_number..last_number.
        int number = -1;
        const char* prefix = nullptr;
        int first_number = 0, last_number = -1;
    };

    Page& active() { return pages_[active_]; }
    void ensure_page(int p);
    // Inline: every putpixel of a run comes here. `skip_unchanged`: a pixel
    // that already shows c, unblended, is left alone and counts as no change.
    void plot(int x, int y, std::uint8_t c, bool skip_unchanged = true) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        Page& page = pages_[active_];
        const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
        const bool blended = page.blended_rows[y];
        if (skip_unchanged && page.pixels[i] == c && (!blended || (page.blend[i] == 0 && !fine_text_at(page, i))))
            return;
        if (blended) {
            page.blend[i] = 0;
            for (FineText& f : page.fine) f.colours[i] = 0;
        }
        page.pixels[i] = c;
        changed_[active_].add(x, y);
        ++changes_;
    }
    static bool fine_text_at(const Page& page, std::size_t i) {
        for (const FineText& f : page.fine)
            if (f.colours[i] != 0) return true;
        return false;
    }
    void add_fine_text(Page& page, int factor) const;
    void text_row_changed(int p, const Rect& box, int y);
    // The text's finer weights at factor into scratch_fine_ (box-sized, times factor).
    void draw_fine_text(const PendingText& t, const Rect& box, int factor);
    void out_new_counter(int x, int y, const char* prefix, int n);
    // Lists the pixels of page p that runs stored and that differ from what
    // the page held when its changes were last taken, and keeps what it
    // holds now for the next time.
    void list_run_changes(int p);
    bool covers_all(const Changes& changed) const;
    // Pixel i of the page in the changes; row_start and y: a row at or before it.
    void list_run_pixel(Changes& changed, std::size_t i, std::size_t& row_start, int& y) const;
    void touch(const Rect& area);  // draws pending text that area overlaps
    void draw_text(Page& page, int p, const PendingText& t);
    PendingText text_here(int x, int y, const Rect& box) const;

    FontSet& fonts_;
    Page pages_[2];
    bool page_used_[2] = {false, false};
    Changes changed_[2];
    Changes taken_;  // what take_changes last handed out
    // For each page a run has stored into: what it held when its changes
    // were last taken (where they do not say otherwise; nothing while they
    // cover it all, `covered`), and the runs of pixels stored since.
    struct RunStored {
        std::vector<std::uint8_t> taken;
        std::vector<std::uint8_t> chunks;
        bool any = false;
        bool covered = false;
    };
    RunStored run_stored_[2];
    int width_ = 0, height_ = 0;
    int active_ = 0, visual_ = 0;
    std::uint8_t color_ = 15, bkcolor_ = 0;
    static constexpr std::uint8_t fill_color_ = 15;
    TextStyle style_;
    // The style's advances and cell height, looked up once per style change:
    // a run draws its counter after every move.
    const std::int16_t* advances_ = nullptr;
    int text_height_ = 0;
    bool digits_alike_ = false;  // all ten digits advance the same
    PendingText pending_;
    bool deferred_text_ = true;
    bool in_run_ = false;
    std::uint64_t changes_ = 0;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> scratch_blend_;
    std::vector<std::uint8_t> scratch_fine_;
    std::vector<int> fine_factors_;
};

}  // namespace gfx
