// The part every window backend shares: the layer's pages made into the
// window's device pixels, with the bookkeeping of what to draw again. A
// platform derives from it and writes only its own calls: the size of its
// window, the pixels of a frame to write into and how to show them.
#pragma once

#include <cstdint>
#include <vector>

#include "backend.h"
#include "canvas.h"
#include "font.h"
#include "picture.h"

namespace gfx {

struct PixelSize {
    int width, height;
    bool operator==(const PixelSize&) const = default;
};

// Where a frame is written: `pixels` addresses the window's top-left device
// pixel, `pitch` pixels a row apart, in `layout`.
struct FramePixels {
    std::uint32_t* pixels;  // none: nothing can be drawn now
    int pitch;
    PixelLayout layout;
    bool fresh = false;  // they hold nothing of earlier frames: all is drawn
};

class PixelWindow : public Backend {
public:
    void present(const Page& page, const Changes& changed, int background, const Overlay& overlay) final;
    bool needs_redraw() final { return redraw_ || picture_.owes() || redraw_asked(); }
    // A frame spends about this long at most drawing a change, however
    // large: a change of the whole page in a window whose picture is scaled
    // may take a few frames to be shown whole.
    static constexpr int compose_ms = 8;
    int fine_text_factor(int page_width, int page_height) final;
    bool shown_picture(int& width, int& height, std::vector<std::uint32_t>& pixels) final;

protected:
    // The window's size in device pixels, now.
    virtual PixelSize pixel_size() = 0;
    // The pixels this frame is written into: the window's own, or staged()
    // for a platform that converts them as it shows them.
    virtual FramePixels frame_pixels(PixelSize size) = 0;
    // Shows the `written` rectangle (device pixels) of this frame's pixels.
    // `background` is the page's background colour (0x00RRGGBB) around them.
    virtual void show(const Rect& written, std::uint32_t background) = 0;
    // Whether the platform wants the window drawn again though no pixel
    // changed (a resize it has yet to see, say).
    virtual bool redraw_asked() { return false; }

    // The window lost what it showed (uncovered, shown again): all of it is
    // drawn at the next frame.
    void pixels_lost() { redraw_ = true; }
    // w x h pixels as 0x00RRGGBB beside the window, kept from frame to frame.
    FramePixels staged(PixelSize size);
    const std::vector<std::uint32_t>& staged_pixels() const { return staged_; }
    // The page pixel under a window position in device pixels; false outside
    // the picture (the bands around it).
    bool to_page(int wx, int wy, int& x, int& y) const { return picture_.to_page(wx, wy, x, y); }

private:
    // Fits the picture to the window's size, at first and when it has changed.
    void fit(int page_width, int page_height);
    // Draws the keyboard's cursor over the frame; returns where.
    Rect draw_cursor(const Page& page, const Cursor& cursor, const FramePixels& frame) const;
    // Draws a paused run's steps over the frame; returns where.
    Rect draw_steps(const Page& page, const StepMarks& step, const FramePixels& frame) const;
    // Its log, drawn as text on a page of its own and shown as the page is.
    Rect draw_log(const Page& page, const StepMarks& step, const FramePixels& frame) const;

    WindowPicture picture_;
    const Page* shown_ = nullptr;  // the page last presented
    StepMarks shown_steps_;        // and the marks over it
    mutable FontSet log_fonts_;
    mutable Canvas log_canvas_{log_fonts_};
    mutable WindowPicture log_picture_;
    mutable bool log_fitted_ = false;
    bool fitted_ = false;
    PixelSize size_{};
    int factor_{};
    PixelLayout layout_;
    int last_background_{};  // the first frame is drawn whole whatever it was
    bool redraw_ = true;
    std::vector<std::uint32_t> staged_;
    PixelSize staged_size_{};
};

}  // namespace gfx
