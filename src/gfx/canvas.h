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

namespace gfx {

class Canvas {
public:
    explicit Canvas(FontSet& fonts) : fonts_(fonts) {}

    void reset(int width, int height);

    void set_color(int c);
    void set_bkcolor(int c);
    int bkcolor() const { return bkcolor_; }
    void set_text_style(TextStyle style) { style_ = normalised(style); }

    void clear();
    void put_pixel(int x, int y, int c);
    void line(int x0, int y0, int x1, int y1);
    void rectangle(int left, int top, int right, int bottom);
    void fill_ellipse(int cx, int cy, int rx, int ry);
    void out_text(int x, int y, const char* text);
    int text_width(const char* text) { return fonts_.width(style_, text); }
    int text_height() { return fonts_.height(style_); }

    void set_active_page(int p);
    void set_visual_page(int p);
    int active_page() const { return active_; }
    int visual_page() const { return visual_; }

    // Reading a page draws any pending text first.
    const Page& page(int p);
    // Pixels of page p changed since the last take_changes(p).
    Rect take_changes(int p);
    bool has_changes(int p) const { return !changed_[p].empty() || (pending_.active && pending_.page == p); }

    // Grows whenever a pixel of any page changes.
    std::uint64_t changes() const { return changes_; }

    // Off: every text is drawn the moment it is asked for.
    void set_deferred_text(bool on);

private:
    struct PendingText {
        bool active = false;
        int page = 0;
        int x = 0, y = 0;
        std::string text;
        TextStyle style;
        int fg = 0, bg = 0;
        Rect box;
    };

    Page& active() { return pages_[active_]; }
    void ensure_page(int p);
    void plot(int x, int y, std::uint8_t c);
    void touch(const Rect& area);  // draws pending text that area overlaps
    void flush_text();
    void draw_text(Page& page, int p, const PendingText& t);
    Rect text_box(int x, int y, const char* text);

    FontSet& fonts_;
    Page pages_[2];
    bool page_used_[2] = {false, false};
    Rect changed_[2];
    int width_ = 0, height_ = 0;
    int active_ = 0, visual_ = 0;
    std::uint8_t color_ = 15, bkcolor_ = 0;
    static constexpr std::uint8_t fill_color_ = 15;
    TextStyle style_;
    PendingText pending_;
    bool deferred_text_ = true;
    std::uint64_t changes_ = 0;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint16_t> scratch_blend_;
};

}  // namespace gfx
