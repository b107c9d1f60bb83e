#include "canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "palette.h"

namespace gfx {

void Canvas::reset(int width, int height) {
    width_ = width;
    height_ = height;
    in_run_ = false;
    color_ = 15;
    bkcolor_ = 0;
    set_text_style({0, 1});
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
    pages_[p].blended_rows.assign(static_cast<std::size_t>(height_), 0);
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

void Canvas::clear() {
    // Everything pending on this page would be painted over anyway.
    if (pending_.active && pending_.page == active_) pending_.active = false;
    Page& page = active();
    std::fill(page.pixels.begin(), page.pixels.end(), bkcolor_);
    std::fill(page.blend.begin(), page.blend.end(), 0);
    std::fill(page.blended_rows.begin(), page.blended_rows.end(), 0);
    changed_[active_] = {0, 0, width_ - 1, height_ - 1};
    ++changes_;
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

void Canvas::set_text_style(TextStyle style) {
    style_ = normalised(style);
    advances_ = fonts_.advances(style_);
    text_height_ = fonts_.height(style_);
}

int Canvas::text_width(const char* text) const {
    std::size_t length;
    return text_width(text, length);
}

int Canvas::text_width(const char* text, std::size_t& length) const { return measure(advances_, text, length); }

void Canvas::out_text(int x, int y, const char* text) {
    std::size_t length;
    const int w = text_width(text, length);
    if (w == 0) return;
    const Rect box{x, y, x + w - 1, y + text_height_ - 1};
    // A text whose cells cover the pending one paints every pixel of it.
    if (pending_.active && (pending_.page != active_ || !box.contains(pending_.box))) flush_text();
    if (!deferred_text_ || length >= sizeof pending_.kept) {
        pending_.active = false;
        PendingText now = text_here(x, y, box);
        now.text = text;
        draw_text(pages_[active_], active_, now);
        return;
    }
    if (!pending_.active || pending_.x != x || pending_.y != y || pending_.style != style_ || pending_.fg != color_ ||
        pending_.bg != bkcolor_)
        pending_ = text_here(x, y, box);
    // The same place and look: only the characters and the box change.
    std::memcpy(pending_.kept, text, length + 1);
    pending_.text = pending_.kept;
    pending_.box = box;
    pending_.active = true;
}

Canvas::PendingText Canvas::text_here(int x, int y, const Rect& box) const {
    PendingText t;
    t.page = active_;
    t.x = x;
    t.y = y;
    t.style = style_;
    t.fg = color_;
    t.bg = bkcolor_;
    t.box = box;
    return t;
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
    const Glyph* glyphs = fonts_.glyphs(t.style);
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(t.text); *c; ++c) {
        const Glyph& g = glyphs[glyph_index(*c)];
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
                const int weight = ((ink ? 255 - cover : cover) * 15 + 127) / 255;
                scratch_[row + (x - box.x0)] = ink ? fg : bg;
                scratch_blend_[row + (x - box.x0)] =
                    weight == 0 ? 0 : static_cast<std::uint8_t>((ink ? bg : fg) << 4 | weight);
            }
        }
        cell_x += g.advance;
    }
    for (int y = box.y0; y <= box.y1; ++y) {
        const std::size_t from = static_cast<std::size_t>(y - box.y0) * w;
        const std::size_t to = static_cast<std::size_t>(y) * width_ + box.x0;
        if (std::memcmp(&page.pixels[to], &scratch_[from], static_cast<std::size_t>(w)) == 0 &&
            std::memcmp(&page.blend[to], &scratch_blend_[from], static_cast<std::size_t>(w)) == 0)
            continue;
        std::memcpy(&page.pixels[to], &scratch_[from], static_cast<std::size_t>(w));
        std::memcpy(&page.blend[to], &scratch_blend_[from], static_cast<std::size_t>(w));
        page.blended_rows[y] = 1;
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
