// One page of colour numbers, and the rectangle type the layer uses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gfx {

// Inclusive bounds; empty when x1 < x0.
struct Rect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

    bool empty() const { return x1 < x0 || y1 < y0; }
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool contains(const Rect& r) const { return r.empty() || (contains(r.x0, r.y0) && contains(r.x1, r.y1)); }
    bool intersects(const Rect& r) const {
        return !empty() && !r.empty() && r.x0 <= x1 && r.x1 >= x0 && r.y0 <= y1 && r.y1 >= y0;
    }
    void add(int x, int y) {
        if (empty()) {
            *this = {x, y, x, y};
            return;
        }
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void add(const Rect& r) {
        if (!r.empty()) {
            add(r.x0, r.y0);
            add(r.x1, r.y1);
        }
    }
    Rect clipped(int width, int height) const {
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width - 1), std::min(y1, height - 1)};
    }
};

// What changed on a page since a window last showed it: single pixels, listed
// while there are few of them (more are covered by their rectangle), and
// spans: within the bounding rectangle each row's span (x0 > x1 where a row
// has none). A window composes only these.
class Changes {
public:
    struct Pixel {
        int x, y;
    };
    // Pixels listed at most before their rectangle stands for them: a
    // window's frame of moves holds far fewer.
    static constexpr int max_listed = 4096;

    // Nothing changed, on a page of this height.
    void reset(int height) {
        rows_.assign(static_cast<std::size_t>(height), {});
        listed_.resize(max_listed);
        listed_count_ = 0;
        spans_bounds_ = listed_bounds_ = {};
        covered_ = 0;
    }
    // Covers the listed pixels and the spans.
    Rect bounds() const {
        if (covered_ < listed_count_) {
            if (listed_bounds_.empty()) {
                const Pixel& p = listed_[covered_];
                listed_bounds_ = {p.x, p.y, p.x, p.y};
            }
            // A plain loop of minima and maxima: a full list is thousands long.
            Rect b = listed_bounds_;
            const Pixel* p = listed_.data();
            for (int i = covered_; i < listed_count_; ++i) {
                b.x0 = std::min(b.x0, p[i].x);
                b.y0 = std::min(b.y0, p[i].y);
                b.x1 = std::max(b.x1, p[i].x);
                b.y1 = std::max(b.y1, p[i].y);
            }
            listed_bounds_ = b;
            covered_ = listed_count_;
        }
        Rect all = spans_bounds_;
        all.add(listed_bounds_);
        return all;
    }
    const Rect& spans_bounds() const { return spans_bounds_; }
    bool empty() const { return listed_count_ == 0 && spans_bounds_.empty(); }
    // Row y's span: x0 > x1 when no span of it changed.
    int x0(int y) const { return rows_[y].x0; }
    int x1(int y) const { return rows_[y].x1; }
    const Pixel* listed() const { return listed_.data(); }
    int listed_count() const { return listed_count_; }
    // For a run that lists its pixels itself, up to max_listed, then says
    // how many the list holds.
    Pixel* list() { return listed_.data(); }
    void set_listed_count(int count) { listed_count_ = count; }

    // A pixel of the page (inline: every pixel a line or ellipse plots comes here).
    void add(int x, int y) {
        if (listed_count_ == max_listed) fold_listed();
        listed_[listed_count_++] = {x, y};
    }
    void add(const Rect& r) {
        if (r.empty()) return;
        spans_bounds_.add(r);
        for (int y = r.y0; y <= r.y1; ++y) {
            rows_[y].x0 = std::min(rows_[y].x0, r.x0);
            rows_[y].x1 = std::max(rows_[y].x1, r.x1);
        }
    }
    void clear() {
        for (int y = std::max(spans_bounds_.y0, 0); y <= spans_bounds_.y1; ++y) rows_[y] = {};
        spans_bounds_ = listed_bounds_ = {};
        listed_count_ = 0;
        covered_ = 0;
    }

private:
    struct Span {
        int x0 = 1 << 30, x1 = -1;
    };
    // So many pixels changed that their rectangle is about as much to show:
    // it is, as spans.
    void fold_listed() {
        bounds();
        add(listed_bounds_);
        listed_bounds_ = {};
        listed_count_ = 0;
        covered_ = 0;
    }
    Rect spans_bounds_;
    // The first covered_ listed pixels: brought up to date when read, not at
    // every pixel.
    mutable Rect listed_bounds_;
    mutable int covered_ = 0;
    std::vector<Span> rows_;
    std::vector<Pixel> listed_;
    int listed_count_ = 0;
};

// Text at a finer factor, for windows that show a page pixel as factor x
// factor device pixels: per page pixel the colours of the text cell it lies
// in (fg << 4 | bg; 0 where no text is known at this factor), and an image of
// factor times the page's size holding each device pixel's weight of fg over
// bg, in fifteenths.
struct FineText {
    int factor = 0;
    std::vector<std::uint8_t> colours;
    std::vector<std::uint8_t> weights;
};

// Colour numbers, and how text edges blend on screen: a pixel at the edge of a
// glyph shows its own colour mixed with the other colour of its text cell.
struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row-major colour numbers
    // Per pixel: 0, or the other colour << 4 | its weight on screen, 1-15
    // fifteenths.
    std::vector<std::uint8_t> blend;
    // Per row: whether any pixel of it may blend (rows without text never do,
    // and plotting there need not look at blend at all).
    std::vector<std::uint8_t> blended_rows;
    // The finer text of each factor a window asked for.
    std::vector<FineText> fine;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace gfx
