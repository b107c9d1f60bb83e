/*
 * Turns a page of colour numbers into 32-bit window pixels, redrawing no more than a change calls
 * for. WindowPicture::resize fits the page to the window and settles whether draw composes
 * straight into the window or into picture_, which Scaler then averages into place. compose works
 * at one pixel a page pixel and compose_fine at two or three, both mixing text edges from the
 * palette. resize has to come before draw, and a full draw after each resize, because partial
 * draws rely on pixels kept from earlier ones. Rectangles include their last row and column.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>

#include "palette.h"

namespace gfx {

// Any int will do, since colour_index wraps it before the lookup: 17 reads entry 1 and gives
// 0x0000FF.
std::uint32_t rgb(int colour) {
    const Rgb& c = palette[colour_index(colour)];
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

namespace {

// The share `w` fifteenths of q over p, per channel.
std::uint32_t mix(const Rgb& p, const Rgb& q, int w) {
    // Adding 7 before dividing by 15 rounds to the nearest value: 211 at w = 8 over 0 is 1688 /
    // 15, or 112.53, and comes out as 113. w has to stay within 0 to 15, or a channel could leave
    // 0-255 and spill into its neighbour.
    const auto channel = [w](int a, int b) { return static_cast<std::uint32_t>((a * (15 - w) + b * w + 7) / 15); };
    return channel(p.r, q.r) << 16 | channel(p.g, q.g) << 8 | channel(p.b, q.b);
}

// Every colour number in a layout.
struct Colours {
    std::uint32_t of[colour_count];
    // Packing the sixteen colours once per call leaves a plain pixel costing one table lookup.
    explicit Colours(const PixelLayout& layout) {
        for (int i = 0; i < colour_count; ++i) of[i] = layout.pack(rgb(i));
    }
};

// The colour a page pixel shows at size 1, in a layout whose colours are given.
std::uint32_t shown(const Page& page, std::size_t i, const std::uint32_t* colours, const PixelLayout& layout) {
    // The high four bits are the colour laid over the pixel and the low four its share in
    // fifteenths; 0 means a plain pixel. So 0xF8 over black is 8/15 of white, 0x888888.
    const std::uint8_t blend = page.blend[i];
    if (blend == 0) return colours[page.pixels[i]];
    return layout.pack(mix(palette[page.pixels[i]], palette[blend >> 4], blend & 15));
}

}  // namespace

// Nothing is clipped here: the area must already lie within the page. An area whose end comes
// before its start writes nothing.
void compose(const Page& page, const Rect& area, std::uint32_t* out, int pitch, const PixelLayout& layout) {
    const Colours table(layout);
    const std::uint32_t* colours = table.of;
    for (int y = area.y0; y <= area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * page.width;
        // out stands for the page's pixel (0, 0), not the area's corner, so an area lands in the
        // same place whatever its size.
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        if (!page.blended_rows[y]) {
            // Most rows hold no text: colours only.
            const std::uint8_t* in = &page.pixels[row];
            for (int x = area.x0; x <= area.x1; ++x) line[x] = colours[in[x]];
            continue;
        }
        for (int x = area.x0; x <= area.x1; ++x) line[x] = shown(page, row + x, colours, layout);
    }
}

// Each page row is written factor times, once for each device row sy it covers. As in compose, the
// area must already be within the page.
void compose_fine(const Page& page, const Rect& area, int factor, std::uint32_t* out, int pitch,
                  const PixelLayout& layout) {
    const Colours table(layout);
    const std::uint32_t* colours = table.of;
    // Stays null when the page has no text at this factor, and text then falls back to blocks of
    // its size-1 colour.
    const FineText* fine = nullptr;
    for (const FineText& f : page.fine)
        if (f.factor == factor) fine = &f;
    // The weights are stored a device pixel each, so their rows are page.width * factor long,
    // while the text's colours are stored a page pixel each. At factor 2 on a page 640 wide, page
    // pixel (10, 5) with sy = 1 reads weights 20 and 21 of row 11, which starts at 11 * 1280.
    const int fine_width = page.width * factor;
    for (int y = area.y0; y <= area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * page.width;
        for (int sy = 0; sy < factor; ++sy) {
            std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y * factor + sy) * pitch;
            if (!page.blended_rows[y]) {
                const std::uint8_t* in = &page.pixels[row];
                for (int x = area.x0; x <= area.x1; ++x) std::fill_n(line + x * factor, factor, colours[in[x]]);
                continue;
            }
            const std::uint8_t* weights =
                fine ? &fine->weights[static_cast<std::size_t>(y * factor + sy) * fine_width] : nullptr;
            for (int x = area.x0; x <= area.x1; ++x) {
                // A zero byte marks a pixel without fine text; otherwise the high four bits are
                // the text's colour and the low four its background.
                const std::uint8_t text = fine ? fine->colours[row + x] : 0;
                if (text == 0) {
                    std::fill_n(line + x * factor, factor, shown(page, row + x, colours, layout));
                    continue;
                }
                const Rgb &fg = palette[text >> 4], &bg = palette[text & 15];
                // A weight of 0 gives the background and 15 the full text colour, as mix counts in
                // fifteenths.
                for (int sx = 0; sx < factor; ++sx)
                    line[x * factor + sx] = layout.pack(mix(bg, fg, weights[x * factor + sx]));
            }
        }
    }
}

// Only widths are compared, which is enough because fit keeps the aspect. For a page 640 wide, a
// viewport of 640 gives 0, 1280 gives 2 and 1281 already gives 3.
int fine_factor(const Viewport& viewport, int page_width) {
    if (viewport.width <= page_width) return 0;
    return viewport.width <= 2 * page_width ? 2 : 3;
}

// Pixels already in a window keep their old layout, so a change of layout needs a full draw after
// it.
void WindowPicture::set_layout(const PixelLayout& layout) {
    layout_ = layout;
    for (int i = 0; i < colour_count; ++i) colours_[i] = layout.pack(rgb(i));
}

int WindowPicture::resize(int page_width, int page_height, int window_width, int window_height) {
    page_width_ = page_width;
    page_height_ = page_height;
    window_width_ = window_width;
    window_height_ = window_height;
    viewport_ = fit(page_width, page_height, window_width, window_height);
    factor_ = fine_factor(viewport_, page_width);
    const int drawn_width = page_width * std::max(factor_, 1), drawn_height = page_height * std::max(factor_, 1);
    // For a 640x480 page, a 1280x960 window is matched exactly at factor 2 and drawn directly. A
    // 1920x1080 window has a 1440x1080 viewport: the page is drawn at factor 3, 1920x1440, and
    // scaled down.
    scaled_ = viewport_.width != drawn_width || viewport_.height != drawn_height;
    if (scaled_) {
        scaler_.configure(drawn_width, drawn_height, viewport_);
        // The picture starts out blank, so until a full draw has filled it, scaling a part would
        // average in zeros around that part.
        picture_.assign(static_cast<std::size_t>(drawn_width) * drawn_height, 0);
    } else {
        picture_ = {};
    }
    return factor_;
}

Rect WindowPicture::draw(const Page& page, const Changes& changed, bool full, int background, std::uint32_t* window,
                         int pitch) {
    const int f = std::max(factor_, 1);
    std::uint32_t* target =
        scaled_ ? picture_.data() : window + static_cast<std::ptrdiff_t>(viewport_.y) * pitch + viewport_.x;
    // This has to equal the drawn width the scaler was configured with, so the page must be the
    // size last given to resize.
    const int target_pitch = scaled_ ? page.width * f : pitch;
    // A scaled picture is composed as 0x00RRGGBB and scaled into the layout.
    const PixelLayout composed = scaled_ ? PixelLayout{} : layout_;
    const auto compose_area = [&](const Rect& area) {
        if (factor_ == 0)
            compose(page, area, target, target_pitch, composed);
        else
            compose_fine(page, area, factor_, target, target_pitch, composed);
    };
    // The window pixels showing `area` of the page, once it is composed.
    const auto show = [&](const Rect& area) {
        // The last page pixel's whole block is included: at f = 3, columns 10 to 12 become 30 to
        // 38.
        const Rect drawn{area.x0 * f, area.y0 * f, area.x1 * f + f - 1, area.y1 * f + f - 1};
        return scaled_ ? scaler_.scale(picture_.data(), target_pitch, drawn, window, pitch, layout_)
                       : Rect{viewport_.x + drawn.x0, viewport_.y + drawn.y0, viewport_.x + drawn.x1,
                              viewport_.y + drawn.y1};
    };
    Rect written;
    const Rect area = (full ? Rect{0, 0, page.width - 1, page.height - 1} : changed.spans_bounds())
                          .clipped(page.width, page.height);
    if (!area.empty()) {
        // Row by row, only what changed in each.
        for (int y = area.y0; y <= area.y1; ++y) {
            // The bounds may be much wider than what changed in a given row, so each row is
            // composed over its own span, which may be empty.
            const Rect row = full ? Rect{area.x0, y, area.x1, y}
                                  : Rect{changed.x0(y), y, changed.x1(y), y}.clipped(page.width, page.height);
            if (!row.empty()) compose_area(row);
        }
        // Shown only once all its rows are composed, because one scaled pixel can average several
        // of them. The unchanged pixels within the bounds come from picture_, which keeps them
        // between frames.
        written = show(area);
    }
    if (full) {
        // The bands change only with the window, the layout or the background, so partial draws
        // leave them alone. The listed pixels need no pass of their own here, the whole page
        // having just been composed.
        fill_bands(window, pitch, window_width_, window_height_, viewport_, layout_.pack(rgb(background)));
        return {0, 0, window_width_ - 1, window_height_ - 1};
    }
    // Listed pixels (all on the page) one by one: a frame of moves is a few
    // hundred of them, scattered over rows that are otherwise unchanged.
    if (factor_ == 0 && !scaled_) {
        for (int i = 0; i < changed.listed_count(); ++i) {
            const Changes::Pixel p = changed.listed()[i];
            const std::size_t at = static_cast<std::size_t>(p.y) * page.width + p.x;
            // Most rows hold no text: their blend need not be read.
            target[static_cast<std::ptrdiff_t>(p.y) * target_pitch + p.x] =
                page.blended_rows[p.y] ? shown(page, at, colours_.data(), layout_) : colours_[page.pixels[at]];
            written.add(viewport_.x + p.x, viewport_.y + p.y);
        }
        return written;
    }
    // Scaled or enlarged, a listed pixel is composed as a 1x1 area. Where two of them share a
    // window pixel, the later one's show averages it again with both in place.
    for (int i = 0; i < changed.listed_count(); ++i) {
        const Changes::Pixel p = changed.listed()[i];
        const Rect pixel{p.x, p.y, p.x, p.y};
        compose_area(pixel);
        written.add(show(pixel));
    }
    return written;
}

// x and y are set only on success. Past the contains test the offsets lie within the viewport, so
// the results lie within the page; the products are taken in long long so that they cannot
// overflow an int.
bool WindowPicture::to_page(int wx, int wy, int& x, int& y) const {
    if (viewport_.width <= 0 || viewport_.height <= 0 || !viewport_.contains(wx, wy)) return false;
    x = static_cast<int>(static_cast<long long>(wx - viewport_.x) * page_width_ / viewport_.width);
    y = static_cast<int>(static_cast<long long>(wy - viewport_.y) * page_height_ / viewport_.height);
    return true;
}

// The smaller ratio decides: 640x480 in 1920x1080 scales by 2.25 to 1440x1080, at x = 240 and y =
// 0. The area's sizes must not be zero, as they are divided by. A window of size 0 still gets a
// 1x1 viewport.
Viewport fit(int area_width, int area_height, int window_width, int window_height) {
    const double scale =
        std::min(static_cast<double>(window_width) / area_width, static_cast<double>(window_height) / area_height);
    Viewport v;
    v.width = std::clamp(static_cast<int>(std::lround(area_width * scale)), 1, std::max(window_width, 1));
    v.height = std::clamp(static_cast<int>(std::lround(area_height * scale)), 1, std::max(window_height, 1));
    v.x = (window_width - v.width) / 2;
    v.y = (window_height - v.height) / 2;
    return v;
}

// For each of `to` output pixels, the input pixels its span covers and how
// much of each: an area average, exact in both directions.
std::vector<Scaler::Taps> Scaler::taps(int from, int to) {
    std::vector<Taps> out(static_cast<std::size_t>(to));
    // Input pixels per output pixel. From 3 to 2 it is 1.5: output 0 spans 0 to 1.5 and gets
    // weights 171 and 85 of inputs 0 and 1, output 1 gets 85 and 171 of inputs 1 and 2.
    const double step = static_cast<double>(from) / to;
    for (int o = 0; o < to; ++o) {
        const double start = o * step, end = (o + 1) * step;
        Taps& t = out[static_cast<std::size_t>(o)];
        t.first = static_cast<int>(std::floor(start));
        // An input pixel that the span only touches at its end is left out, and the min keeps a
        // rounding error in end from reaching past the input.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        int given = 0;
        for (int i = t.first; i <= last; ++i) {
            const double covered = std::min(end, i + 1.0) - std::max(start, static_cast<double>(i));
            // The last weight is what remains of 256 rather than its own rounded share, so that
            // rounding does not brighten or darken an even colour.
            const int w = i == last ? 256 - given : static_cast<int>(std::lround(covered / step * 256));
            t.weights.push_back(static_cast<std::uint16_t>(std::max(w, 0)));
            given += w;
        }
    }
    return out;
}

void Scaler::configure(int area_width, int area_height, const Viewport& viewport) {
    // Building the weights takes work for each row and column, so they are kept while the sizes
    // and the viewport stay the same.
    if (viewport == viewport_ && area_width == area_width_ && area_height == area_height_) return;
    viewport_ = viewport;
    area_width_ = area_width;
    area_height_ = area_height;
    columns_ = taps(area_width, viewport.width);
    rows_ = taps(area_height, viewport.height);
}

Rect Scaler::scale(const std::uint32_t* picture, int picture_pitch, const Rect& changed, std::uint32_t* window,
                   int window_pitch, const PixelLayout& layout) const {
    if (changed.empty()) return {};
    // The output pixels whose spans reach into the changed rectangle: both
    // ends of the spans grow with the output pixel, so the first is the first
    // span ending at lo or after, the last the last starting at hi or before.
    const auto span = [](const std::vector<Taps>& t, int lo, int hi, int& first, int& last) {
        const auto ends_before = [lo](const Taps& s) { return s.first + static_cast<int>(s.weights.size()) <= lo; };
        const auto starts_by = [hi](const Taps& s) { return s.first <= hi; };
        first = static_cast<int>(std::partition_point(t.begin(), t.end(), ends_before) - t.begin());
        last = static_cast<int>(std::partition_point(t.begin(), t.end(), starts_by) - t.begin()) - 1;
    };
    int ox0, ox1, oy0, oy1;
    // With the 3 to 2 weights above, a change in column 1 redraws both output columns, and one in
    // column 2 only the second.
    span(columns_, changed.x0, changed.x1, ox0, ox1);
    span(rows_, changed.y0, changed.y1, oy0, oy1);
    if (ox1 < ox0 || oy1 < oy0) return {};
    for (int oy = oy0; oy <= oy1; ++oy) {
        const Taps& ry = rows_[oy];
        std::uint32_t* out = window + static_cast<std::ptrdiff_t>(viewport_.y + oy) * window_pitch + viewport_.x;
        for (int ox = ox0; ox <= ox1; ++ox) {
            const Taps& cx = columns_[ox];
            std::uint32_t r = 0, g = 0, b = 0;
            for (std::size_t j = 0; j < ry.weights.size(); ++j) {
                const std::uint32_t* in = picture + static_cast<std::ptrdiff_t>(ry.first + j) * picture_pitch;
                for (std::size_t i = 0; i < cx.weights.size(); ++i) {
                    // The two weights multiply to parts of 65536, and 255 * 65536 fits easily in
                    // 32 bits, so the sums need no wider type.
                    const std::uint32_t w = static_cast<std::uint32_t>(ry.weights[j]) * cx.weights[i];
                    const std::uint32_t p = in[cx.first + static_cast<int>(i)];
                    r += (p >> 16 & 255) * w;
                    g += (p >> 8 & 255) * w;
                    b += (p & 255) * w;
                }
            }
            // Adding 32768 rounds to the nearest value before the shift drops the fraction. The
            // plus binds tighter than the shifts, which run left to right, so each channel is
            // brought down to 8 bits and then moved to its place.
            out[ox] = layout.pack((r + 32768) >> 16 << 16 | (g + 32768) >> 16 << 8 | (b + 32768) >> 16);
        }
    }
    return {viewport_.x + ox0, viewport_.y + oy0, viewport_.x + ox1, viewport_.y + oy1};
}

void fill_bands(std::uint32_t* window, int pitch, int window_width, int window_height, const Viewport& viewport,
                std::uint32_t colour) {
    for (int y = 0; y < window_height; ++y) {
        std::uint32_t* row = window + static_cast<std::ptrdiff_t>(y) * pitch;
        // Rows above and below the picture are filled right across; the others only at its sides,
        // where a picture as wide as the window leaves nothing to fill. The viewport must lie
        // within the window for these ranges to be valid.
        if (y < viewport.y || y >= viewport.y + viewport.height) {
            std::fill(row, row + window_width, colour);
            continue;
        }
        std::fill(row, row + viewport.x, colour);
        std::fill(row + viewport.x + viewport.width, row + window_width, colour);
    }
}

}  // namespace gfx
