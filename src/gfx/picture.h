// What a window shows of a page: its colours with text edges blended, scaled
// by one factor into the window with the aspect kept (area-averaged, so that
// no pixel is dropped), and the bands around it in the page's background.
// Plain C++; every backend shares it.
#pragma once

#include <cstdint>
#include <vector>

#include "page.h"

namespace gfx {

// 0x00RRGGBB of a colour number.
std::uint32_t rgb(int colour);

// Writes the colours of `area` of the page into out (pitch in pixels, out
// addressing the page's own coordinates).
void compose(const Page& page, const Rect& area, std::uint32_t* out, int pitch);

// Where the drawing area lies in a window of the given size.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;
    bool contains(int wx, int wy) const { return wx >= x && wy >= y && wx < x + width && wy < y + height; }
};
Viewport fit(int area_width, int area_height, int window_width, int window_height);

class Scaler {
public:
    // From an area_width x area_height picture into `viewport` of a window.
    void configure(int area_width, int area_height, const Viewport& viewport);
    const Viewport& viewport() const { return viewport_; }

    // Scales the picture's `changed` rectangle into the window's pixels;
    // returns the window rectangle written.
    Rect scale(const std::uint32_t* picture, int picture_pitch, const Rect& changed, std::uint32_t* window,
               int window_pitch) const;

private:
    struct Taps {
        int first = 0;
        std::vector<std::uint16_t> weights;  // sum to 256
    };
    static std::vector<Taps> taps(int from, int to);

    Viewport viewport_;
    int area_width_ = 0, area_height_ = 0;
    std::vector<Taps> columns_, rows_;
};

// Fills the window outside the viewport with `colour` (pitch in pixels).
void fill_bands(std::uint32_t* window, int pitch, int window_width, int window_height, const Viewport& viewport,
                std::uint32_t colour);

}  // namespace gfx
