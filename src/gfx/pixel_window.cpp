/*
 * Carries a page to the window's pixels frame by frame, drawing all of it only when what the
 * window holds can't be built on. present fits the picture to the window, asks the platform for
 * pixels, has WindowPicture draw the changes, lays the step marks and then the cursor on top, and
 * hands the written rectangle to show. redraw_ holds a full draw owed until a frame has pixels to
 * draw into.
 */
#include "pixel_window.h"

#include <algorithm>
#include <cstdlib>

namespace gfx {

void PixelWindow::fit(int page_width, int page_height) {
    const PixelSize size = pixel_size();
    // Only the window's size is compared; a new page size alone does not fit the picture again.
    if (fitted_ && size == size_) return;
    fitted_ = true;
    size_ = size;
    factor_ = picture_.resize(page_width, page_height, size.width, size.height);
    // A new fit moves the bands and may blank the picture that scaling reads from, so nothing
    // drawn before can be kept.
    redraw_ = true;
}

// Each frame fits the picture first: only a window not yet shown is fitted here.
int PixelWindow::fine_text_factor(int page_width, int page_height) {
    if (!fitted_) fit(page_width, page_height);
    return factor_;
}

void PixelWindow::present(const Page& page, const Changes& changed, int background, const Overlay& overlay) {
    fit(page.width, page.height);
    // Returning here or for want of pixels leaves redraw_ as it was, so a full draw owed is still
    // made once the window can take it.
    if (size_.width <= 0 || size_.height <= 0) return;
    const FramePixels frame = frame_pixels(size_);
    if (!frame.pixels) return;
    if (frame.layout != layout_) {
        layout_ = frame.layout;
        picture_.set_layout(layout_);
        redraw_ = true;
    }
    // Only the address is kept, so the page has to live on for shown_picture, which reads it again
    // later.
    shown_ = &page;
    const bool full = redraw_ || frame.fresh || background != last_background_;
    redraw_ = false;
    last_background_ = background;
    if (!full && changed.empty()) return;
    Rect written = picture_.draw(page, changed, full, background, frame.pixels, frame.pitch);
    // The layer lists the cursor's box as changed whenever it moves, so the
    // page under it has just been drawn again.
    if (!written.empty()) written.add(draw_steps(page, overlay.step, frame));
    // Drawn after the steps so that it lies over them, and only when the page was drawn, as marks
    // alone are not a reason to show a frame.
    if (overlay.cursor.shown && !written.empty()) written.add(draw_cursor(page, overlay.cursor, frame));
    if (!written.empty()) show(written, rgb(background));
}

bool PixelWindow::shown_picture(int& width, int& height, std::vector<std::uint32_t>& pixels) {
    if (!shown_ || size_.width <= 0 || size_.height <= 0) return false;
    // Drawn whole again, in 0x00RRGGBB, by a copy of the window's picture.
    WindowPicture copy = picture_;
    // Working on a copy leaves the window's own layout and scaled picture as the next partial draw
    // expects them. The result is the page as it is now, without step marks or cursor.
    copy.set_layout({});
    width = size_.width;
    height = size_.height;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    copy.draw(*shown_, Changes{}, true, last_background_, pixels.data(), width);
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
    if (step.pending.empty() && !step.jump) return {};
    const Viewport& v = picture_.viewport();
    const auto across = [&](int x) { return v.x + static_cast<int>(static_cast<long long>(x) * v.width / page.width); };
    const auto down = [&](int y) { return v.y + static_cast<int>(static_cast<long long>(y) * v.height / page.height); };
    Rect drawn;
    // A page pixel, as the window shows it.
    const auto block = [&](int x, int y, std::uint32_t ink) {
        // Rings and lines may run over the page's edge; the parts outside are dropped here, so
        // callers need not clip.
        if (x < 0 || y < 0 || x >= page.width || y >= page.height) return;
        for (int wy = down(y); wy < down(y + 1); ++wy)
            for (int wx = across(x); wx < across(x + 1); ++wx)
                frame.pixels[static_cast<std::ptrdiff_t>(wy) * frame.pitch + wx] = ink;
        drawn.add({across(x), down(y), across(x + 1) - 1, down(y + 1) - 1});
    };
    for (const StepMarks::Plotted& p : step.pending) block(p.x, p.y, frame.layout.pack(rgb(p.colour)));
    const std::uint32_t ink = frame.layout.pack(rgb(StepMarks::colour));
    // A ring two page pixels wide.
    const auto ring = [&](int cx, int cy, int r) {
        // Keeps the offsets whose distance is above r - 2 and at most r: with r = 5 along a row, 4
        // and 5 are in and 3 is out.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (const int d = dx * dx + dy * dy; d <= r * r && d > (r - 2) * (r - 2)) block(cx + dx, cy + dy, ink);
    };
    if (step.jump) {
        // The jump's line, then a ring round its target.
        const int n = std::max(std::abs(step.to_x - step.from_x), std::abs(step.to_y - step.from_y));
        for (int i = 0; i <= n; ++i)
            block(step.from_x + (step.to_x - step.from_x) * i / std::max(n, 1),
                  step.from_y + (step.to_y - step.from_y) * i / std::max(n, 1), ink);
        ring(step.to_x, step.to_y, StepMarks::target_reach);
    }
    // Where the point landed: a ring round it.
    if (!step.pending.empty()) {
        const StepMarks::Plotted& last = step.pending.back();
        ring(last.x, last.y, StepMarks::landing_reach);
    }
    return drawn;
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
