#include "canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "palette.h"

namespace gfx {

void Canvas::reset(int width, int height) {
    width_ = width;
    height_ = height;
    color_ = 15;
    bkcolor_ = 0;
    style_ = {0, 1};
    active_ = visual_ = 0;
    pending_ = {};
    for (int p = 0; p < 2; ++p) {
        pages_[p] = Page{};
        page_used_[p] = false;
        changed_[p] = {};
    }
    ensure_page(0);
}

void Canvas::ensure_page(int p) {
    if (page_used_[p]) return;
    page_used_[p] = true;
    pages_[p].width = width_;
    pages_[p].height = height_;
    pages_[p].pixels.assign(static_cast<std::size_t>(width_) * height_, bkcolor_);
    pages_[p].blend.assign(static_cast<std::size_t>(width_) * height_, 0);
    changed_[p] = {0, 0, width_ - 1, height_ - 1};
}

void Canvas::set_color(int c) { color_ = colour_index(c); }
void Canvas::set_bkcolor(int c) { bkcolor_ = colour_index(c); }

void Canvas::set_deferred_text(bool on) {
    flush_text();
    deferred_text_ = on;
}

void Canvas::touch(const Rect& area) {
    if (pending_.active && pending_.page == active_ && pending_.box.intersects(area)) flush_text();
}

void Canvas::flush_text() {
    if (!pending_.active) return;
    pending_.active = false;
    draw_text(pages_[pending_.page], pending_.page, pending_);
}

inline void Canvas::plot(int x, int y, std::uint8_t c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Page& page = active();
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (page.pixels[i] == c && page.blend[i] == 0) return;
    page.pixels[i] = c;
    page.blend[i] = 0;
    changed_[active_].add(x, y);
    ++changes_;
}

void Canvas::clear() {
    // Everything pending on this page would be painted over anyway.
    if (pending_.active && pending_.page == active_) pending_.active = false;
    Page& page = active();
    std::fill(page.pixels.begin(), page.pixels.end(), bkcolor_);
    std::fill(page.blend.begin(), page.blend.end(), 0);
    changed_[active_] = {0, 0, width_ - 1, height_ - 1};
    ++changes_;
}

void Canvas::put_pixel(int x, int y, int c) {
    if (pending_.active && pending_.page == active_ && pending_.box.contains(x, y)) flush_text();
    plot(x, y, colour_index(c));
}

void Canvas::line(int x0, int y0, int x1, int y1) {
    touch({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0, color_);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

void Canvas::fill_ellipse(int cx, int cy, int rx, int ry) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    touch({cx - rx, cy - ry, cx + rx, cy + ry});
    const long long rx2 = static_cast<long long>(rx) * rx, ry2 = static_cast<long long>(ry) * ry;
    const auto inside = [&](int dx, int dy) { return dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2 + (rx2 + ry2) / 4; };
    // Interior cells in the fill colour; cells next to the outside form the outline.
    for (int dy = -ry; dy <= ry; ++dy) {
        for (int dx = -rx; dx <= rx; ++dx) {
            if (!inside(dx, dy)) continue;
            const bool edge = !inside(dx - 1, dy) || !inside(dx + 1, dy) || !inside(dx, dy - 1) || !inside(dx, dy + 1);
            plot(cx + dx, cy + dy, edge ? color_ : fill_color_);
        }
    }
}

Rect Canvas::text_box(int x, int y, const char* text) {
    const int w = fonts_.width(style_, text);
    if (w == 0) return {};
    return {x, y, x + w - 1, y + fonts_.height(style_) - 1};
}

void Canvas::out_text(int x, int y, const char* text) {
    const Rect box = text_box(x, y, text);
    if (box.empty()) return;
    // A text whose cells cover the pending one paints every pixel of it.
    if (pending_.active && (pending_.page != active_ || !box.contains(pending_.box))) flush_text();
    pending_.active = true;
    pending_.page = active_;
    pending_.x = x;
    pending_.y = y;
    pending_.text.assign(text);
    pending_.style = style_;
    pending_.fg = color_;
    pending_.bg = bkcolor_;
    pending_.box = box;
    if (!deferred_text_) flush_text();
}

void Canvas::draw_text(Page& page, int p, const PendingText& t) {
    const Rect box = t.box.clipped(width_, height_);
    if (box.empty()) return;
    // The cells are composed aside, then copied row by row where they differ,
    // so that redrawing an unchanged text changes no pixel.
    const int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1;
    const auto fg = colour_index(t.fg), bg = colour_index(t.bg);
    scratch_.assign(static_cast<std::size_t>(w) * h, bg);
    scratch_blend_.assign(static_cast<std::size_t>(w) * h, 0);
    int cell_x = t.x;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(t.text.c_str()); *c; ++c) {
        const Glyph& g = fonts_.glyph(t.style, *c);
        for (int gy = 0; gy < g.height; ++gy) {
            const int y = t.y + g.top + gy;
            if (y < box.y0 || y > box.y1) continue;
            const std::size_t row = static_cast<std::size_t>(y - box.y0) * w;
            for (int gx = 0; gx < g.width; ++gx) {
                const int x = cell_x + g.left + gx;
                const int cover = g.coverage[gy * g.width + gx];
                if (cover == 0 || x < box.x0 || x > box.x1) continue;
                // Ink where the glyph covers at least half the pixel; on
                // screen the rest of the coverage blends in the other colour.
                const bool ink = g.ink(gx, gy);
                const int weight = ink ? 255 - cover : cover;
                scratch_[row + (x - box.x0)] = ink ? fg : bg;
                scratch_blend_[row + (x - box.x0)] =
                    weight == 0 ? 0 : static_cast<std::uint16_t>((ink ? bg : fg) << 8 | weight);
            }
        }
        cell_x += g.advance;
    }
    for (int y = box.y0; y <= box.y1; ++y) {
        const std::size_t from = static_cast<std::size_t>(y - box.y0) * w;
        const std::size_t to = static_cast<std::size_t>(y) * width_ + box.x0;
        if (std::memcmp(&page.pixels[to], &scratch_[from], static_cast<std::size_t>(w)) == 0 &&
            std::memcmp(&page.blend[to], &scratch_blend_[from], sizeof(std::uint16_t) * w) == 0)
            continue;
        std::memcpy(&page.pixels[to], &scratch_[from], static_cast<std::size_t>(w));
        std::memcpy(&page.blend[to], &scratch_blend_[from], sizeof(std::uint16_t) * w);
        changed_[p].add({box.x0, y, box.x1, y});
        ++changes_;
    }
}

void Canvas::set_active_page(int p) {
    p &= 1;
    ensure_page(p);
    active_ = p;
}

void Canvas::set_visual_page(int p) {
    p &= 1;
    ensure_page(p);
    if (p != visual_) {
        changed_[p] = {0, 0, width_ - 1, height_ - 1};
        ++changes_;
    }
    visual_ = p;
}

const Page& Canvas::page(int p) {
    p &= 1;
    ensure_page(p);
    if (pending_.active && pending_.page == p) flush_text();
    return pages_[p];
}

Rect Canvas::take_changes(int p) {
    page(p);
    Rect r = changed_[p];
    changed_[p] = {};
    return r;
}

}  // namespace gfx
