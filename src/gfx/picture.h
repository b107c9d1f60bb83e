// What a window shows of a page: its colours with text edges blended, scaled
// by one factor into the window with the aspect kept (area-averaged, so that
// no pixel is dropped), and the bands around it in the page's background.
// Plain C++; every backend shares it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "page.h"
#include "palette.h"

namespace gfx {

// 0x00RRGGBB of a colour number.
std::uint32_t rgb(int colour);

// Where a window's 32-bit pixel keeps each 8-bit channel, and the bits it
// always has set (an opaque alpha). The default is 0x00RRGGBB.
struct PixelLayout {
    int red = 16, green = 8, blue = 0;
    std::uint32_t opaque = 0;
    bool operator==(const PixelLayout&) const = default;
    std::uint32_t pack(std::uint32_t rgb) const {
        return (rgb >> 16 & 255) << red | (rgb >> 8 & 255) << green | (rgb & 255) << blue | opaque;
    }
};

// Writes the colours of `area` of the page into out (pitch in pixels, out
// addressing the page's own coordinates).
void compose(const Page& page, const Rect& area, std::uint32_t* out, int pitch, const PixelLayout& layout = {});

// Where the drawing area lies in a window of the given size.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;
    bool contains(int wx, int wy) const { return wx >= x && wy >= y && wx < x + width && wy < y + height; }
};
Viewport fit(int area_width, int area_height, int window_width, int window_height);

// One input row of a picture being scaled: its colour numbers, where each
// run of `block` input pixels across is one colour (a page row shown at a
// finer factor: no finer row need be composed where it has no text), and the
// input columns between which its 0x00RRGGBB pixels must be read instead.
struct ScaleRow {
    const std::uint8_t* colours = nullptr;  // addressed by input column / block; none: all is read as pixels
    int pixels_x0 = 0, pixels_x1 = -1;
};

// Where the scaler takes the input rows from. Rows of equal key are equal, so
// their weights are added and the row is read once.
class ScaleRows {
public:
    virtual ~ScaleRows() = default;
    // The input columns the rows are read between, until the next call.
    virtual void reading(int x0, int x1) = 0;
    virtual int key(int input_row) const = 0;
    virtual ScaleRow row(int input_row) = 0;
    // Its pixels, addressed by input column, holding at least x0 to x1.
    virtual const std::uint32_t* pixels(int input_row, int x0, int x1) = 0;
};

class Scaler {
public:
    // From an area_width x area_height picture into `viewport` of a window;
    // rows given as colour numbers hold one per `block` input columns.
    void configure(int area_width, int area_height, const Viewport& viewport, int block = 1);
    const Viewport& viewport() const { return viewport_; }

    // Scales the picture's `changed` rectangle into the window's pixels, in
    // their layout; returns the window rectangle written. `colours` are the
    // 0x00RRGGBB of the colour numbers rows may be given in.
    Rect scale(ScaleRows& rows, const std::uint32_t* colours, const Rect& changed, std::uint32_t* window,
               int window_pitch, const PixelLayout& layout = {});
    // The same from a whole 0x00RRGGBB picture.
    Rect scale(const std::uint32_t* picture, int picture_pitch, const Rect& changed, std::uint32_t* window,
               int window_pitch, const PixelLayout& layout = {});

private:
    struct Taps {
        int first = 0;
        std::vector<std::uint16_t> weights;  // sum to 256
    };
    static std::vector<Taps> taps(int from, int to);
    // The same spans over blocks of `block` inputs, each block's weights summed.
    static std::vector<Taps> merged(const std::vector<Taps>& taps, int block);
    // Taps laid out flat for the sums across: `stride` a column, the unused
    // ones of weight 0 at the column's last input.
    struct Flat {
        int stride = 0;
        std::vector<int> inputs;
        std::vector<std::uint32_t> weights;
    };
    static Flat flat(const std::vector<Taps>& taps);
    // A row's sums across, per output column from ox0: 256 times its value.
    struct Across {
        int key = 0;
        std::uint64_t used = 0;  // when last read, for keeping the latest few
        std::vector<std::uint32_t> rgb;  // three a column
    };
    const Across& across(ScaleRows& rows, const std::uint32_t* colours, int input_row, int ox0, int ox1);

    Viewport viewport_;
    int area_width_ = 0, area_height_ = 0, block_ = 1;
    std::vector<Taps> columns_, rows_;
    Flat flat_columns_, flat_blocks_;
    std::vector<Across> kept_;
    std::uint64_t reads_ = 0;
    std::vector<std::uint32_t> sums_;
};

// Fills the window outside the viewport with `colour` (pitch in pixels).
void fill_bands(std::uint32_t* window, int pitch, int window_width, int window_height, const Viewport& viewport,
                std::uint32_t colour);

// Writes `area` of the page at `factor` (2 or 3) device pixels a page pixel
// across into out, which addresses the page's own coordinates times factor
// (pitch in pixels): each pixel a block of its colour, text from its finer
// weights where the page has them for this factor, else a block of its
// size-1 colour.
void compose_fine(const Page& page, const Rect& area, int factor, std::uint32_t* out, int pitch,
                  const PixelLayout& layout = {});

// The finer factor a picture this many times the page's size is drawn at:
// 0 at most 1 (size 1), else 2 up to 2 and 3 above.
int fine_factor(const Viewport& viewport, int page_width);

// What a window of any size shows of a page: the picture as large as fits
// with its aspect kept, bands in the page's background around it. A page
// pixel that covers exactly 2 or 3 device pixels across is a sharp block,
// its text from glyphs rendered at that factor; at other factors above 1
// the picture is drawn at the next finer factor, 3 at most, and scaled;
// below 1 it is scaled down from size 1 (area-averaged either way).
class WindowPicture {
public:
    WindowPicture() { set_layout({}); }
    // For a window of this many device pixels; returns the finer factor of
    // text the page should keep for it (0: none).
    int resize(int page_width, int page_height, int window_width, int window_height);
    const Viewport& viewport() const { return viewport_; }
    // The window's pixels are written in this layout from now on.
    void set_layout(const PixelLayout& layout);

    // Writes the window's pixels (pitch in pixels) for `changed` of the page,
    // or for all of it and the bands around it when `full`; returns the
    // window rectangle written. The changed spans (all rows when full) are
    // drawn a band of band_rows page rows at a time while `go_on` says so
    // after each (none: all at once); the rows left are owed, and drawn at
    // the next calls from the page as it is then: a change after all was
    // shown from its top, else on from where the last band ended, round the
    // page, so that changes coming every frame leave no row undrawn long.
    Rect draw(const Page& page, const Changes& changed, bool full, int background, std::uint32_t* window, int pitch,
              const std::function<bool()>& go_on = {});
    static constexpr int band_rows = 64;
    // Whether rows of a change are still to be drawn.
    bool owes() const { return owed_rows_ > 0; }

    // The page pixel under a window position; false outside the picture.
    bool to_page(int wx, int wy, int& x, int& y) const;

private:
    Viewport viewport_;
    int page_width_ = 0, page_height_ = 0, window_width_ = 0, window_height_ = 0;
    int factor_ = 0;       // the finer factor drawn at, 0 for size 1
    bool scaled_ = false;  // drawn into picture_, then scaled into the window
    Scaler scaler_;
    // Per page row, the columns of a change still to be drawn (x0 > x1:
    // none); how many rows have some, all between owed_y0_ and owed_y1_;
    // and the row the next band begins at.
    struct Span {
        int x0 = 1 << 30, x1 = -1;
    };
    std::vector<Span> owed_;
    int owed_rows_ = 0, owed_y0_ = 1 << 30, owed_y1_ = -1, next_band_ = 0;
    std::vector<std::uint32_t> line_;  // the finer rows of one page row with text, composed
    PixelLayout layout_;
    std::array<std::uint32_t, colour_count> colours_{};  // each colour number in layout_
};

}  // namespace gfx
