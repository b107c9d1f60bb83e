#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

// mix of every colour number q over every p, at every share: the table the
// pixels with text are looked up in.
constexpr int shares = 16;
const std::uint32_t* mixes() {
    static const std::vector<std::uint32_t> table = [] {
        std::vector<std::uint32_t> t(static_cast<std::size_t>(colour_count) * colour_count * shares);
        for (int p = 0; p < colour_count; ++p)
            for (int q = 0; q < colour_count; ++q)
                for (int w = 0; w < shares; ++w)
                    t[static_cast<std::size_t>((p * colour_count + q) * shares + w)] = mix(palette[p], palette[q], w);
        return t;
    }();
    return table.data();
}
std::uint32_t mixed(const std::uint32_t* mixes, int p, int q, int w) {
    return mixes[(p * colour_count + q) * shares + w];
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
    const std::uint8_t blend = page.blend[i];
    if (blend == 0) return colours[page.pixels[i]];
    return layout.pack(mixed(mixes(), page.pixels[i], blend >> 4, blend & 15));
}

}  // namespace

namespace {

// compose and compose_fine with `out` addressing the area's first row (its
// first finer row), column 0.
void compose_rows(const Page& page, const Rect& area, std::uint32_t* out, int pitch, const PixelLayout& layout) {
    const Colours table(layout);
    const std::uint32_t* colours = table.of;
    for (int y = area.y0; y <= area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * page.width;
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y - area.y0) * pitch;
        if (!page.blended_rows[y]) {
            // Most rows hold no text: colours only.
            const std::uint8_t* in = &page.pixels[row];
            for (int x = area.x0; x <= area.x1; ++x) line[x] = colours[in[x]];
            continue;
        }
        for (int x = area.x0; x <= area.x1; ++x) line[x] = shown(page, row + x, colours, layout);
    }
}

void compose_fine_rows(const Page& page, const Rect& area, int factor, std::uint32_t* out, int pitch,
                       const PixelLayout& layout) {
    const Colours table(layout);
    const std::uint32_t* colours = table.of;
    const std::uint32_t* mix_table = mixes();
    const FineText* fine = nullptr;
    for (const FineText& f : page.fine)
        if (f.factor == factor) fine = &f;
    const int fine_width = page.width * factor;
    for (int y = area.y0; y <= area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * page.width;
        for (int sy = 0; sy < factor; ++sy) {
            std::uint32_t* line = out + static_cast<std::ptrdiff_t>((y - area.y0) * factor + sy) * pitch;
            if (!page.blended_rows[y]) {
                const std::uint8_t* in = &page.pixels[row];
                for (int x = area.x0; x <= area.x1; ++x) std::fill_n(line + x * factor, factor, colours[in[x]]);
                continue;
            }
            const std::uint8_t* weights =
                fine ? &fine->weights[static_cast<std::size_t>(y * factor + sy) * fine_width] : nullptr;
            for (int x = area.x0; x <= area.x1; ++x) {
                const std::uint8_t text = fine ? fine->colours[row + x] : 0;
                if (text == 0) {
                    std::fill_n(line + x * factor, factor, shown(page, row + x, colours, layout));
                    continue;
                }
                const std::uint32_t* over = &mix_table[((text & 15) * colour_count + (text >> 4)) * shares];
                for (int sx = 0; sx < factor; ++sx) line[x * factor + sx] = layout.pack(over[weights[x * factor + sx]]);
            }
        }
    }
}

// A page's rows for the scaler, at a finer factor or none (1): each row as
// its colour numbers, each a block of factor pixels across and down, and
// where it has text among the columns read, that text's finer rows composed
// as they are asked for. A row whose text lies elsewhere is read as colours
// alone, its finer rows as one.
class PageRows final : public ScaleRows {
public:
    PageRows(const Page& page, int factor, std::vector<std::uint32_t>& line)
        : page_(page), block_(std::max(factor, 1)), factor_(factor), line_(line) {
        for (const FineText& f : page.fine)
            if (f.factor == factor) fine_ = f.colours.data();
    }

    void reading(int x0, int x1) override {
        x0_ = std::max(x0 / block_, 0);
        x1_ = std::min(x1 / block_, page_.width - 1);
        for (Text& t : text_) t.y = -1;
    }

    int key(int input_row) const override {
        const int y = input_row / block_;
        return text(y).empty() ? -1 - y : input_row;
    }

    ScaleRow row(int input_row) override {
        const int y = input_row / block_;
        const Text& t = text(y);
        const std::uint8_t* colours = &page_.pixels[static_cast<std::size_t>(y) * page_.width];
        if (t.empty()) return {colours};
        return {colours, t.x0 * block_, t.x1 * block_ + block_ - 1};
    }

    const std::uint32_t* pixels(int input_row, int x0, int x1) override {
        const int y = input_row / block_;
        const int pitch = page_.width * block_;
        const Rect area{x0 / block_, y, std::min(x1 / block_, page_.width - 1), y};
        if (composed_.y0 != y || !composed_.contains(area)) {
            composed_ = area;
            line_.resize(static_cast<std::size_t>(pitch) * block_);
            if (factor_ == 0)
                compose_rows(page_, area, line_.data(), pitch, {});
            else
                compose_fine_rows(page_, area, factor_, line_.data(), pitch, {});
        }
        return &line_[static_cast<std::size_t>(input_row - y * block_) * pitch];
    }

private:
    // The page columns of row y, among those read, from its first to its
    // last that does not show its colour number: text.
    struct Text {
        int y = -1, x0 = 0, x1 = -1;
        bool empty() const { return x1 < x0; }
    };
    const Text& text(int y) const {
        Text& t = text_[static_cast<std::size_t>(y) % text_.size()];
        if (t.y == y) return t;
        t = {y, 0, -1};
        if (!page_.blended_rows[y]) return t;
        const std::size_t row = static_cast<std::size_t>(y) * page_.width;
        const std::uint8_t* blend = &page_.blend[row];
        const std::uint8_t* fine = fine_ ? fine_ + row : nullptr;
        // Eight columns at a time where none is marked.
        const auto eight_marked = [&](int x) {
            std::uint64_t b = 0, f = 0;
            std::memcpy(&b, blend + x, 8);
            if (fine) std::memcpy(&f, fine + x, 8);
            return (b | f) != 0;
        };
        const auto marked = [&](int x) { return blend[x] != 0 || (fine && fine[x] != 0); };
        int x0 = x0_, x1 = x1_;
        while (x0 + 7 <= x1 && !eight_marked(x0)) x0 += 8;
        while (x0 <= x1 && !marked(x0)) ++x0;
        while (x1 - 7 >= x0 && !eight_marked(x1 - 7)) x1 -= 8;
        while (x1 >= x0 && !marked(x1)) --x1;
        t.x0 = x0;
        t.x1 = x1;
        return t;
    }

    const Page& page_;
    const int block_, factor_;
    const std::uint8_t* fine_ = nullptr;  // the colours of text at factor_, if kept
    std::vector<std::uint32_t>& line_;
    Rect composed_;  // the page row and columns whose finer rows line_ holds
    int x0_ = 0, x1_ = -1;
    // The rows looked at last, each in its place by row number: the scaler
    // reads a few rows around each output row.
    mutable std::array<Text, 16> text_{};
};

}  // namespace

void compose(const Page& page, const Rect& area, std::uint32_t* out, int pitch, const PixelLayout& layout) {
    if (area.empty()) return;
    compose_rows(page, area, out + static_cast<std::ptrdiff_t>(area.y0) * pitch, pitch, layout);
}

void compose_fine(const Page& page, const Rect& area, int factor, std::uint32_t* out, int pitch,
                  const PixelLayout& layout) {
    if (area.empty()) return;
    compose_fine_rows(page, area, factor, out + static_cast<std::ptrdiff_t>(area.y0) * factor * pitch, pitch,
                      layout);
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
    owed_.clear();  // all is drawn anew
    owed_rows_ = 0;
    owed_y0_ = page_height, owed_y1_ = -1;
    factor_ = fine_factor(viewport_, page_width);
    const int drawn_width = page_width * std::max(factor_, 1), drawn_height = page_height * std::max(factor_, 1);
    scaled_ = viewport_.width != drawn_width || viewport_.height != drawn_height;
    if (scaled_) scaler_.configure(drawn_width, drawn_height, viewport_, std::max(factor_, 1));
    return factor_;
}

Rect WindowPicture::draw(const Page& page, const Changes& changed, bool full, int background, std::uint32_t* window,
                         int pitch, const std::function<bool()>& go_on) {
    const int f = std::max(factor_, 1);
    Rect written;
    // The window pixels showing `area` of the page. A scaled picture is read
    // from the page as the scaler asks for its rows: only rows with text are
    // composed, at the finer factor, and the rest come as colour numbers.
    std::array<std::uint32_t, colour_count> plain{};
    for (int i = 0; i < colour_count; ++i) plain[i] = rgb(i);
    const auto scale = [&](const Rect& a) {
        PageRows rows(page, factor_, line_);
        return scaler_.scale(rows, plain.data(), {a.x0 * f, a.y0 * f, a.x1 * f + f - 1, a.y1 * f + f - 1}, window,
                             pitch, layout_);
    };
    std::uint32_t* target = window + static_cast<std::ptrdiff_t>(viewport_.y) * pitch + viewport_.x;
    const auto compose_area = [&](const Rect& a) {
        if (factor_ == 0)
            compose(page, a, target, pitch, layout_);
        else
            compose_fine(page, a, factor_, target, pitch, layout_);
    };
    const auto shown_at = [&](const Rect& a) {
        return Rect{viewport_.x + a.x0 * f, viewport_.y + a.y0 * f, viewport_.x + a.x1 * f + f - 1,
                    viewport_.y + a.y1 * f + f - 1};
    };
    // Listed pixels (all on the page) one by one: a frame of moves is a few
    // hundred of them, scattered over rows that are otherwise unchanged.
    if (!full) {
        for (int i = 0; i < changed.listed_count(); ++i) {
            const Changes::Pixel p = changed.listed()[i];
            if (scaled_) {
                written.add(scale({p.x, p.y, p.x, p.y}));
            } else if (factor_ == 0) {
                const std::size_t at = static_cast<std::size_t>(p.y) * page.width + p.x;
                // Most rows hold no text: their blend need not be read.
                target[static_cast<std::ptrdiff_t>(p.y) * pitch + p.x] =
                    page.blended_rows[p.y] ? shown(page, at, colours_.data(), layout_) : colours_[page.pixels[at]];
                written.add(viewport_.x + p.x, viewport_.y + p.y);
            } else {
                const Rect pixel{p.x, p.y, p.x, p.y};
                compose_area(pixel);
                written.add(shown_at(pixel));
            }
        }
    }
    owed_.resize(static_cast<std::size_t>(page.height));
    if (owed_rows_ == 0) next_band_ = 0;
    // The changed spans (all of the page when full) join those owed.
    const Rect spans =
        full ? Rect{0, 0, page.width - 1, page.height - 1} : changed.spans_bounds().clipped(page.width, page.height);
    for (int y = spans.y0; y <= spans.y1; ++y) {
        const int x0 = full ? 0 : std::max(changed.x0(y), 0);
        const int x1 = full ? page.width - 1 : std::min(changed.x1(y), page.width - 1);
        if (x0 > x1) continue;
        Span& o = owed_[static_cast<std::size_t>(y)];
        if (o.x0 > o.x1) ++owed_rows_;
        o.x0 = std::min(o.x0, x0);
        o.x1 = std::max(o.x1, x1);
        owed_y0_ = std::min(owed_y0_, y);
        owed_y1_ = std::max(owed_y1_, y);
    }
    // Band by band: a scaled band as the rectangle of its spans, else row
    // by row, only what changed in each.
    int y = next_band_ >= owed_y0_ && next_band_ <= owed_y1_ ? next_band_ : owed_y0_;
    while (owed_rows_ > 0) {
        // The next row owed, round the rows that may be.
        while (owed_[static_cast<std::size_t>(y)].x0 > owed_[static_cast<std::size_t>(y)].x1)
            y = y == owed_y1_ ? owed_y0_ : y + 1;
        const int end = std::min(y + band_rows - 1, owed_y1_);
        Rect band;
        for (; y <= end; ++y) {
            Span& o = owed_[static_cast<std::size_t>(y)];
            if (o.x0 > o.x1) continue;
            const Rect row{o.x0, y, o.x1, y};
            if (!scaled_) compose_area(row);
            band.add(row);
            o = {};
            --owed_rows_;
        }
        if (y > owed_y1_) y = owed_y0_;
        next_band_ = y;
        written.add(scaled_ ? scale(band) : shown_at(band));
        if (go_on && !go_on()) break;
    }
    if (owed_rows_ == 0) owed_y0_ = page.height, owed_y1_ = -1;
    if (full) {
        fill_bands(window, pitch, window_width_, window_height_, viewport_, layout_.pack(rgb(background)));
        return {0, 0, window_width_ - 1, window_height_ - 1};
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

std::vector<Scaler::Taps> Scaler::merged(const std::vector<Taps>& taps, int block) {
    std::vector<Taps> out(taps.size());
    for (std::size_t o = 0; o < taps.size(); ++o) {
        const Taps& t = taps[o];
        Taps& m = out[o];
        m.first = t.first / block;
        for (std::size_t i = 0; i < t.weights.size(); ++i) {
            const std::size_t b = static_cast<std::size_t>((t.first + static_cast<int>(i)) / block - m.first);
            if (b >= m.weights.size()) m.weights.resize(b + 1, 0);
            m.weights[b] = static_cast<std::uint16_t>(m.weights[b] + t.weights[i]);
        }
    }
    return out;
}

Scaler::Flat Scaler::flat(const std::vector<Taps>& taps) {
    Flat f;
    for (const Taps& t : taps) f.stride = std::max(f.stride, static_cast<int>(t.weights.size()));
    for (const Taps& t : taps)
        for (int i = 0; i < f.stride; ++i) {
            const bool used = i < static_cast<int>(t.weights.size());
            f.inputs.push_back(t.first + (used ? i : static_cast<int>(t.weights.size()) - 1));
            f.weights.push_back(used ? t.weights[static_cast<std::size_t>(i)] : 0);
        }
    return f;
}

void Scaler::configure(int area_width, int area_height, const Viewport& viewport, int block) {
    if (viewport == viewport_ && area_width == area_width_ && area_height == area_height_ && block == block_) return;
    viewport_ = viewport;
    area_width_ = area_width;
    area_height_ = area_height;
    block_ = block;
    columns_ = taps(area_width, viewport.width);
    rows_ = taps(area_height, viewport.height);
    flat_columns_ = flat(columns_);
    flat_blocks_ = flat(merged(columns_, block));
}

namespace {

// The picture's pixels as rows, for the scaler.
class PictureRows final : public ScaleRows {
public:
    PictureRows(const std::uint32_t* picture, int pitch) : picture_(picture), pitch_(pitch) {}
    void reading(int, int) override {}
    int key(int input_row) const override { return input_row; }
    ScaleRow row(int) override { return {}; }
    const std::uint32_t* pixels(int input_row, int, int) override {
        return picture_ + static_cast<std::ptrdiff_t>(input_row) * pitch_;
    }

private:
    const std::uint32_t* picture_;
    int pitch_;
};

}  // namespace

Rect Scaler::scale(const std::uint32_t* picture, int picture_pitch, const Rect& changed, std::uint32_t* window,
                   int window_pitch, const PixelLayout& layout) {
    PictureRows rows(picture, picture_pitch);
    return scale(rows, nullptr, changed, window, window_pitch, layout);
}

const Scaler::Across& Scaler::across(ScaleRows& rows, const std::uint32_t* colours, int input_row, int ox0,
                                     int ox1) {
    const int key = rows.key(input_row);
    for (Across& a : kept_)
        if (a.key == key) {
            a.used = ++reads_;
            return a;
        }
    // The few rows the next output rows may read again are kept.
    constexpr std::size_t kept_rows = 8;
    if (kept_.size() < kept_rows) kept_.emplace_back();
    Across& a = *std::min_element(kept_.begin(), kept_.end(),
                                  [](const Across& p, const Across& q) { return p.used < q.used; });
    a.key = key;
    a.used = ++reads_;
    a.rgb.resize(static_cast<std::size_t>(ox1 - ox0 + 1) * 3);
    const ScaleRow row = rows.row(input_row);
    // Each output column's sums from the colour numbers, where none of its
    // inputs is to be read as pixels, else from the pixels.
    const auto from_colours = [&](int from, int to) {
        if (from > to) return;
        // Each colour's channels apart, looked up by number.
        std::uint32_t red[colour_count], green[colour_count], blue[colour_count];
        for (int c = 0; c < colour_count; ++c)
            red[c] = colours[c] >> 16 & 255, green[c] = colours[c] >> 8 & 255, blue[c] = colours[c] & 255;
        const int stride = flat_blocks_.stride;
        const int* inputs = &flat_blocks_.inputs[static_cast<std::size_t>(from) * stride];
        const std::uint32_t* weights = &flat_blocks_.weights[static_cast<std::size_t>(from) * stride];
        std::uint32_t* out = &a.rgb[static_cast<std::size_t>(from - ox0) * 3];
        for (int ox = from; ox <= to; ++ox, out += 3, inputs += stride, weights += stride) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int i = 0; i < stride; ++i) {
                const std::uint8_t c = row.colours[inputs[i]];
                r += red[c] * weights[i];
                g += green[c] * weights[i];
                b += blue[c] * weights[i];
            }
            out[0] = r, out[1] = g, out[2] = b;
        }
    };
    const auto from_pixels = [&](int from, int to) {
        if (from > to) return;
        const Taps& last = columns_[static_cast<std::size_t>(to)];
        const std::uint32_t* pixels = rows.pixels(input_row, columns_[static_cast<std::size_t>(from)].first,
                                                  last.first + static_cast<int>(last.weights.size()) - 1);
        const int stride = flat_columns_.stride;
        const int* inputs = &flat_columns_.inputs[static_cast<std::size_t>(from) * stride];
        const std::uint32_t* weights = &flat_columns_.weights[static_cast<std::size_t>(from) * stride];
        std::uint32_t* out = &a.rgb[static_cast<std::size_t>(from - ox0) * 3];
        for (int ox = from; ox <= to; ++ox, out += 3, inputs += stride, weights += stride) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int i = 0; i < stride; ++i) {
                const std::uint32_t p = pixels[inputs[i]];
                r += (p >> 16 & 255) * weights[i];
                g += (p >> 8 & 255) * weights[i];
                b += (p & 255) * weights[i];
            }
            out[0] = r, out[1] = g, out[2] = b;
        }
    };
    if (!row.colours) {
        from_pixels(ox0, ox1);
        return a;
    }
    if (row.pixels_x1 < row.pixels_x0) {
        from_colours(ox0, ox1);
        return a;
    }
    // The output columns whose spans reach the columns read as pixels.
    const auto begin = columns_.begin();
    const auto ends_before = [&](const Taps& t) {
        return t.first + static_cast<int>(t.weights.size()) - 1 < row.pixels_x0;
    };
    const auto starts_by = [&](const Taps& t) { return t.first <= row.pixels_x1; };
    const int p0 = static_cast<int>(std::partition_point(begin + ox0, begin + ox1 + 1, ends_before) - begin);
    const int p1 = static_cast<int>(std::partition_point(begin + ox0, begin + ox1 + 1, starts_by) - begin) - 1;
    if (p1 < p0) {
        from_colours(ox0, ox1);
        return a;
    }
    from_colours(ox0, p0 - 1);
    from_pixels(p0, p1);
    from_colours(p1 + 1, ox1);
    return a;
}

Rect Scaler::scale(ScaleRows& rows, const std::uint32_t* colours, const Rect& changed, std::uint32_t* window,
                   int window_pitch, const PixelLayout& layout) {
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
    span(columns_, changed.x0, changed.x1, ox0, ox1);
    span(rows_, changed.y0, changed.y1, oy0, oy1);
    if (ox1 < ox0 || oy1 < oy0) return {};
    const Taps& last = columns_[static_cast<std::size_t>(ox1)];
    rows.reading(columns_[static_cast<std::size_t>(ox0)].first, last.first + static_cast<int>(last.weights.size()) - 1);
    // Separably: each input row summed across once (rows of one key once),
    // then the rows each output row covers summed down. In integers, so it
    // is the same sum as weighing every input pixel by both its weights.
    for (Across& a : kept_) a = {std::numeric_limits<int>::min(), 0, std::move(a.rgb)};
    const std::size_t n = static_cast<std::size_t>(ox1 - ox0 + 1) * 3;
    sums_.resize(n);
    std::uint32_t* sums = sums_.data();
    // The layout in locals, which the stores of the pixels cannot change.
    const int red = layout.red, green = layout.green, blue = layout.blue;
    const std::uint32_t opaque = layout.opaque;
    for (int oy = oy0; oy <= oy1; ++oy) {
        const Taps& ry = rows_[static_cast<std::size_t>(oy)];
        bool first = true;
        for (std::size_t j = 0; j < ry.weights.size();) {
            const int y = ry.first + static_cast<int>(j), key = rows.key(y);
            std::uint32_t w = ry.weights[j++];
            while (j < ry.weights.size() && rows.key(ry.first + static_cast<int>(j)) == key) w += ry.weights[j++];
            if (w == 0) continue;
            const std::uint32_t* in = across(rows, colours, y, ox0, ox1).rgb.data();
            if (first)
                for (std::size_t c = 0; c < n; ++c) sums[c] = w * in[c];
            else
                for (std::size_t c = 0; c < n; ++c) sums[c] += w * in[c];
            first = false;
        }
        if (first) std::fill_n(sums, n, 0u);
        std::uint32_t* out = window + static_cast<std::ptrdiff_t>(viewport_.y + oy) * window_pitch + viewport_.x;
        const std::uint32_t* s = sums;
        for (int ox = ox0; ox <= ox1; ++ox, s += 3)
            out[ox] = (s[0] + 32768) >> 16 << red | (s[1] + 32768) >> 16 << green | (s[2] + 32768) >> 16 << blue | opaque;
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
