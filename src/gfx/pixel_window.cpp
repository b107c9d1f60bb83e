#include "pixel_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gfx {

void PixelWindow::fit(int page_width, int page_height) {
    const PixelSize size = pixel_size();
    if (fitted_ && size == size_) return;
    fitted_ = true;
    size_ = size;
    factor_ = picture_.resize(page_width, page_height, size.width, size.height);
    log_picture_.resize(page_width, page_height, size.width, size.height);
    log_fitted_ = false;
    redraw_ = true;
}

// Each frame fits the picture first: only a window not yet shown is fitted here.
int PixelWindow::fine_text_factor(int page_width, int page_height) {
    if (!fitted_) fit(page_width, page_height);
    return factor_;
}

void PixelWindow::present(const Page& page, const Changes& changed, int background, const Overlay& overlay) {
    fit(page.width, page.height);
    if (size_.width <= 0 || size_.height <= 0) return;
    const FramePixels frame = frame_pixels(size_);
    if (!frame.pixels) return;
    if (frame.layout != layout_) {
        layout_ = frame.layout;
        picture_.set_layout(layout_);
        redraw_ = true;
    }
    shown_ = &page;
    const bool full = redraw_ || frame.fresh || background != last_background_;
    redraw_ = false;
    last_background_ = background;
    if (!full && changed.empty() && !picture_.owes()) return;
    // A large change is drawn a band at a time for compose_ms, the rest in
    // the next frames.
    const std::uint64_t began = now_ms();
    Rect written = picture_.draw(page, changed, full, background, frame.pixels, frame.pitch,
                                 [&] { return now_ms() < began + compose_ms; });
    // The layer lists the cursor's box as changed whenever it moves, so the
    // page under it has just been drawn again.
    shown_steps_ = overlay.step;
    if (!written.empty()) written.add(draw_steps(page, overlay.step, frame));
    if (overlay.cursor.shown && !written.empty()) written.add(draw_cursor(page, overlay.cursor, frame));
    if (!written.empty()) show(written, rgb(background));
}

bool PixelWindow::shown_picture(int& width, int& height, std::vector<std::uint32_t>& pixels) {
    if (!shown_ || size_.width <= 0 || size_.height <= 0) return false;
    // Drawn whole again, in 0x00RRGGBB, by a copy of the window's picture.
    WindowPicture copy = picture_;
    copy.set_layout({});
    width = size_.width;
    height = size_.height;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    copy.draw(*shown_, Changes{}, true, last_background_, pixels.data(), width);
    // A paused run's marks are part of what is shown; the keyboard's cursor is not.
    draw_steps(*shown_, shown_steps_, FramePixels{pixels.data(), width, PixelLayout{}, false});
    return true;
}

Rect PixelWindow::draw_cursor(const Page& page, const Cursor& cursor, const FramePixels& frame) const {
    const Viewport& v = picture_.viewport();
    // The first device column of a page column. One less than the next column's start is therefore
    // the last, so neighbouring pixels meet without gaps at uneven scales too.
    const auto across = [&](int x) { return v.x + static_cast<int>(static_cast<long long>(x) * v.width / page.width); };
    const auto down = [&](int y) { return v.y + static_cast<int>(static_cast<long long>(y) * v.height / page.height); };
    const int r = Cursor::reach;
    // Inside the picture: the bands around it are not drawn again when it moves.
    const Rect box{std::max(across(cursor.x - r), v.x), std::max(down(cursor.y - r), v.y),
                   std::min(across(cursor.x + r + 1), v.x + v.width) - 1,
                   std::min(down(cursor.y + r + 1), v.y + v.height) - 1};
    // The cursor is a cross: the device columns of its page column and the rows of its page row,
    // cut off at the box. The whole box is returned, though only the cross is inked.
    const int x0 = across(cursor.x), x1 = across(cursor.x + 1) - 1, y0 = down(cursor.y), y1 = down(cursor.y + 1) - 1;
    const std::uint32_t ink = frame.layout.pack(rgb(Cursor::colour));
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
            if ((x >= x0 && x <= x1) || (y >= y0 && y <= y1))
                frame.pixels[static_cast<std::ptrdiff_t>(y) * frame.pitch + x] = ink;
    return box;
}

Rect PixelWindow::draw_steps(const Page& page, const StepMarks& step, const FramePixels& frame) const {
    if (step.pixels.empty() && !step.jump && step.log.empty()) return {};
    const Viewport& v = picture_.viewport();
    const auto across = [&](int x) { return v.x + static_cast<int>(static_cast<long long>(x) * v.width / page.width); };
    const auto down = [&](int y) { return v.y + static_cast<int>(static_cast<long long>(y) * v.height / page.height); };
    Rect drawn;
    const Rect inside{v.x, v.y, v.x + v.width - 1, v.y + v.height - 1};
    const auto put = [&](int wx, int wy, std::uint32_t ink) {
        if (!inside.contains(wx, wy)) return;
        frame.pixels[static_cast<std::ptrdiff_t>(wy) * frame.pitch + wx] = ink;
        drawn.add(wx, wy);
    };
    // A page pixel, as the window shows it: at least one window pixel in a
    // window smaller than the page.
    for (const StepMarks::Plotted& p : step.pixels) {
        if (p.x < 0 || p.y < 0 || p.x >= page.width || p.y >= page.height) continue;
        const std::uint32_t ink = frame.layout.pack(rgb(p.colour));
        for (int wy = down(p.y); wy < std::max(down(p.y + 1), down(p.y) + 1); ++wy)
            for (int wx = across(p.x); wx < std::max(across(p.x + 1), across(p.x) + 1); ++wx) put(wx, wy, ink);
    }
    if (!step.jump) {
        drawn.add(draw_log(page, step, frame));
        return drawn;
    }
    // The marks are measured in page pixels, and never thinner than two
    // window pixels, however small the window.
    const double scale = static_cast<double>(v.width) / page.width;
    const double width = std::max(StepMarks::line_width * scale, 2.0);
    const auto centre_x = [&](int x) { return v.x + (x + 0.5) * scale; };
    const auto centre_y = [&](int y) { return v.y + (y + 0.5) * static_cast<double>(v.height) / page.height; };
    const std::uint32_t ink = frame.layout.pack(rgb(StepMarks::colour));
    // A disc of the line's width stamped along the jump.
    const double x0 = centre_x(step.from_x), y0 = centre_y(step.from_y);
    const double x1 = centre_x(step.to_x), y1 = centre_y(step.to_y);
    const double half = width / 2;
    const int r = static_cast<int>(std::ceil(half));
    const int n = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
    for (int i = 0; i <= n; ++i) {
        const double cx = x0 + (x1 - x0) * i / std::max(n, 1), cy = y0 + (y1 - y0) * i / std::max(n, 1);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int wx = static_cast<int>(std::floor(cx)) + dx, wy = static_cast<int>(std::floor(cy)) + dy;
                const double ex = wx + 0.5 - cx, ey = wy + 0.5 - cy;
                if (ex * ex + ey * ey <= half * half) put(wx, wy, ink);
            }
    }
    // Rings round the target and where the point landed.
    const auto ring = [&](int px, int py, int reach) {
        const double cx = centre_x(px), cy = centre_y(py);
        const double outer = (reach + 0.5) * scale, inner = outer - width;
        const int span = static_cast<int>(std::ceil(outer));
        for (int dy = -span; dy <= span; ++dy)
            for (int dx = -span; dx <= span; ++dx) {
                const int wx = static_cast<int>(std::floor(cx)) + dx, wy = static_cast<int>(std::floor(cy)) + dy;
                const double ex = wx + 0.5 - cx, ey = wy + 0.5 - cy, d = ex * ex + ey * ey;
                if (d <= outer * outer && d > inner * inner) put(wx, wy, ink);
            }
    };
    ring(step.to_x, step.to_y, StepMarks::target_reach);
    ring(step.at_x, step.at_y, StepMarks::landing_reach);
    drawn.add(draw_log(page, step, frame));
    return drawn;
}

Rect PixelWindow::draw_log(const Page& page, const StepMarks& step, const FramePixels& frame) const {
    const Rect box = step.log_box();
    if (box.empty()) return {};
    if (!log_fitted_) {
        log_canvas_.reset(page.width, page.height);
        log_canvas_.want_fine_text(factor_);
        log_fitted_ = true;
    }
    log_canvas_.set_bkcolor(15);
    log_canvas_.clear();
    log_canvas_.set_color(8);
    log_canvas_.rectangle(box.x0, box.y0, box.x1, box.y1);
    log_canvas_.set_text_style({3, 2});
    int y = box.y0 + 4;
    for (const std::string& line : step.log) {
        log_canvas_.out_text(box.x0 + 8, y, line.c_str());
        y += StepMarks::log_line_height;
    }
    Changes shown;
    shown.reset(page.height);
    shown.add(box);
    log_picture_.set_layout(frame.layout);
    return log_picture_.draw(log_canvas_.page(log_canvas_.active_page()), shown, false, 15, frame.pixels, frame.pitch);
}

FramePixels PixelWindow::staged(PixelSize size) {
    // While the size stays the same the pixels of the last frame remain, which lets present draw
    // only the changes over them. A new size may move the buffer, so a pointer from an earlier
    // call must not be used after it.
    const bool fresh = !(size == staged_size_);
    if (fresh) {
        staged_size_ = size;
        staged_.assign(static_cast<std::size_t>(size.width) * size.height, {});  // all drawn, being fresh
    }
    return {staged_.data(), size.width, PixelLayout{}, fresh};
}

}  // namespace gfx
