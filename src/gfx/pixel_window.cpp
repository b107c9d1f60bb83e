#include "pixel_window.h"

namespace gfx {

void PixelWindow::fit(int page_width, int page_height) {
    const PixelSize size = pixel_size();
    if (fitted_ && size == size_) return;
    fitted_ = true;
    size_ = size;
    factor_ = picture_.resize(page_width, page_height, size.width, size.height);
    redraw_ = true;
}

// Each frame fits the picture first: only a window not yet shown is fitted here.
int PixelWindow::fine_text_factor(int page_width, int page_height) {
    if (!fitted_) fit(page_width, page_height);
    return factor_;
}

void PixelWindow::present(const Page& page, const Changes& changed, int background) {
    fit(page.width, page.height);
    if (size_.width <= 0 || size_.height <= 0) return;
    const FramePixels frame = frame_pixels(size_);
    if (!frame.pixels) return;
    if (frame.layout != layout_) {
        layout_ = frame.layout;
        picture_.set_layout(layout_);
        redraw_ = true;
    }
    const bool full = redraw_ || frame.fresh || background != last_background_;
    redraw_ = false;
    last_background_ = background;
    if (!full && changed.empty()) return;
    const Rect written = picture_.draw(page, changed, full, background, frame.pixels, frame.pitch);
    if (!written.empty()) show(written, rgb(background));
}

FramePixels PixelWindow::staged(PixelSize size) {
    const bool fresh = !(size == staged_size_);
    if (fresh) {
        staged_size_ = size;
        staged_.assign(static_cast<std::size_t>(size.width) * size.height, {});  // all drawn, being fresh
    }
    return {staged_.data(), size.width, PixelLayout{}, fresh};
}

}  // namespace gfx
