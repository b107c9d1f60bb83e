/*
 * Draws pixels, lines, ellipses and text into two pages of colour indices and records which pixels
 * changed. Shapes go through plot once touch has drawn any pending text they might overlap; texts
 * wait in pending_ until flush_text composes their box aside and copies the rows that differ. A
 * run stores into the page itself: run_access gives the pointers first, run_sync reports the
 * count, and list_run_changes finds the differences against a snapshot. take_changes joins all of
 * these into one set. reset comes before any drawing, since it sizes the buffers and looks up the
 * text style.
 */
#include "canvas.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "palette.h"

namespace gfx {

// Drops pending text, run snapshots and wanted fine factors along with the pages, since all of
// them belong to the old size. want_fine_text has to be called again afterwards. The background
// colour is set before ensure_page, which fills page 0 with it; page 1 is allocated on first use.
void Canvas::reset(int width, int height) {
    width_ = width;
    height_ = height;
    in_run_ = false;
    color_ = 15;
    bkcolor_ = 0;
    set_text_style({0, 1});
    active_ = visual_ = 0;
    pending_ = {};
    fine_factors_.clear();
    for (int p = 0; p < 2; ++p) {
        pages_[p] = Page{};
        page_used_[p] = false;
        changed_[p].reset(height);
        run_stored_[p] = {};
    }
    taken_.reset(height);
    ensure_page(0);
}

// Does nothing for a page already in use, so callers may ask each time. A new page gets a layer
// for each factor wanted so far and is marked changed as a whole.
void Canvas::ensure_page(int p) {
    if (page_used_[p]) return;
    page_used_[p] = true;
    pages_[p].width = width_;
    pages_[p].height = height_;
    pages_[p].pixels.assign(static_cast<std::size_t>(width_) * height_, bkcolor_);
    pages_[p].blend.assign(static_cast<std::size_t>(width_) * height_, 0);
    pages_[p].blended_rows.assign(static_cast<std::size_t>(height_), 0);
    for (const int factor : fine_factors_) add_fine_text(pages_[p], factor);
    changed_[p].add({0, 0, width_ - 1, height_ - 1});
}

// One colour byte per page pixel but factor * factor weights: a 10 x 10 page at factor 2 has 100
// colours and 400 weights. A colour byte of 0 means no fine text there, whatever the weights hold.
void Canvas::add_fine_text(Page& page, int factor) const {
    FineText fine;
    fine.factor = factor;
    fine.colours.assign(static_cast<std::size_t>(width_) * height_, 0);
    fine.weights.assign(static_cast<std::size_t>(width_) * height_ * factor * factor, 0);
    page.fine.push_back(std::move(fine));
}

// Accepts 2 and 3 once each, so a page has at most two layers, which is what run_access has room
// for. A layer added to a page in use starts at zero and fills as texts are drawn from then on.
void Canvas::want_fine_text(int factor) {
    if (factor < 2 || factor > 3 ||
        std::find(fine_factors_.begin(), fine_factors_.end(), factor) != fine_factors_.end())
        return;
    fine_factors_.push_back(factor);
    for (int p = 0; p < 2; ++p)
        if (page_used_[p]) add_fine_text(pages_[p], factor);
}

void Canvas::set_color(int c) { color_ = colour_index(c); }
void Canvas::set_bkcolor(int c) { bkcolor_ = colour_index(c); }

void Canvas::set_deferred_text(bool on) {
    flush_text();
    deferred_text_ = on;
}

// Keeps the drawing order: a waiting text has to be on the page before something newer goes over
// it. Text pending on the other page cannot be affected and keeps waiting.
void Canvas::touch(const Rect& area) {
    if (pending_.active && pending_.page == active_ && pending_.box.intersects(area)) flush_text();
}

void Canvas::flush_text() {
    if (!pending_.active) return;
    pending_.active = false;
    // A counter is turned into characters only here. The prefix is read again through the stored
    // pointer, so the caller's string must stay alive and unchanged while the counter is pending.
    if (pending_.number >= 0) {
        const std::size_t length = std::strlen(pending_.prefix);
        std::memcpy(pending_.kept, pending_.prefix, length);
        *std::to_chars(pending_.kept + length, pending_.kept + sizeof pending_.kept - 1, pending_.number).ptr = 0;
        pending_.number = -1;
    }
    draw_text(pages_[pending_.page], pending_.page, pending_);
}

void Canvas::clear() {
    // Everything pending on this page would be painted over anyway.
    if (pending_.active && pending_.page == active_) pending_.active = false;
    Page& page = active();
    std::fill(page.pixels.begin(), page.pixels.end(), bkcolor_);
    std::fill(page.blend.begin(), page.blend.end(), 0);
    std::fill(page.blended_rows.begin(), page.blended_rows.end(), 0);
    // Zero colours are enough to switch the fine text off; the old weights can stay because they
    // count only where a colour byte is set.
    for (FineText& f : page.fine) std::fill(f.colours.begin(), f.colours.end(), 0);
    changed_[active_].add({0, 0, width_ - 1, height_ - 1});
    ++changes_;
}

// Bresenham's algorithm for every direction, both ends included. plot does the clipping, so the
// ends may lie outside the page. The pending text is tested against the line's bounding box, so a
// diagonal may flush a text it never crosses.
void Canvas::line(int x0, int y0, int x1, int y1) {
    touch({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0, color_);
        if (x0 == x1 && y0 == y1) return;
        // Both tests use the same e2, so one step may move in x and y together. From (0,0) to
        // (3,1), dx is 3, dy is -1 and err starts at 2; the pixels are (0,0), (1,0), (2,1) and
        // (3,1).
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

// The corners may come in any order. Each one is plotted twice, but the second plot finds its
// colour already there and records no change.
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
    // The added quarter widens the flat ends. With rx 3 and ry 1 the limit is 9 + 10 / 4 = 11, so
    // rows -1 and 1 take dx from -1 to 1; with a limit of 9 they would be single pixels.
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
    // Comparing 1 to 9 with 0 tells whether numbers with equally many digits are equally wide.
    // Only then may a pending counter change its number and keep its box.
    const std::int16_t zero = advances_[static_cast<unsigned char>('0')];
    digits_alike_ = std::all_of(advances_ + '1', advances_ + '9' + 1, [zero](std::int16_t a) { return a == zero; });
}

int Canvas::text_width(const char* text) const {
    std::size_t length;
    return text_width(text, length);
}

int Canvas::text_width(const char* text, std::size_t& length) const { return measure(advances_, text, length); }

// Either queues the text or draws it at once. A text of zero width returns early and leaves the
// pending one as it was. The box has inclusive corners: x 10 and width 16 end at 25.
void Canvas::out_text(int x, int y, const char* text) {
    std::size_t length;
    const int w = text_width(text, length);
    if (w == 0) return;
    const Rect box{x, y, x + w - 1, y + text_height_ - 1};
    // A text whose cells cover the pending one paints every pixel of it.
    if (pending_.active && (pending_.page != active_ || !box.contains(pending_.box))) flush_text();
    // By now the old pending text is either drawn or fully covered by this one, so it can be
    // dropped. Texts of 64 characters or more do not fit in kept with their terminator and are
    // drawn straight from the caller's string.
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
    // Set after the assignment above, because text_here leaves the pointer null.
    pending_.text = pending_.kept;
    pending_.box = box;
    pending_.active = true;
    // Makes this a plain text again; out_new_counter sets the number afterwards if the shortcut
    // applies.
    pending_.number = -1;
}

// A counter whose previous value is not pending as such: drawn as its text,
// then kept as its number if it is pending now.
void Canvas::out_new_counter(int x, int y, const char* prefix, int n) {
    PendingText& p = pending_;
    char text[sizeof p.kept];
    // Twelve bytes are kept free for the longest int, the 11 characters of -2147483648, and the
    // terminator. A longer prefix is cut at 52 characters.
    const std::size_t length = std::min(std::strlen(prefix), sizeof text - 12);
    std::memcpy(text, prefix, length);
    *std::to_chars(text + length, text + sizeof text - 1, n).ptr = 0;
    out_text(x, y, text);
    // The number shortcut is refused for negative values, digits of unequal width, a prefix that
    // was cut, or when out_text did not leave exactly this text pending, as with deferral off.
    if (n < 0 || !digits_alike_ || prefix[length] != 0 || !p.active || p.x != x || p.y != y ||
        std::strcmp(p.kept, text) != 0)
        return;
    p.number = n;
    p.prefix = prefix;
    p.first_number = 0;
    p.last_number = 9;
    // Finds the range of numbers with as many digits as n. For 57 it goes from 0..9 to 10..99 and
    // stops. Ten digits end at INT_MAX, since multiplying 999999999 by 10 would overflow.
    while (p.last_number < n) {
        p.first_number = p.last_number + 1;
        p.last_number = p.last_number > 99999999 ? INT_MAX : p.last_number * 10 + 9;
    }
}

// Captures the colours and style now, since they may change before the text is drawn. The result
// is inactive and has no characters; the caller supplies those.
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

// p must be the index of page, because the changes are recorded under p. Cells are opaque: the
// whole box starts as background before any glyph is laid on it.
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
                // Uncovered pixels are skipped rather than set to background, so a glyph reaching
                // into its neighbour's cell does not erase ink already there.
                if (cover == 0 || x < box.x0 || x > box.x1) continue;
                // Ink where the glyph covers at least half the pixel; on
                // screen the rest of the coverage blends in the other colour.
                const bool ink = g.ink(gx, gy);
                // Scales the share of the other colour from 0..255 to 0..15, rounded. A coverage
                // of 200 that counts as ink leaves 55, giving (825 + 127) / 255 = 3; with
                // background 1 the blend byte is 1 << 4 | 3 = 19.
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
        text_row_changed(p, box, y);
    }
    // The same text at each finer factor: its colours over the whole box, its
    // weights device row by device row.
    const std::uint8_t colours = static_cast<std::uint8_t>(fg << 4 | bg);
    // The size-1 rows may match while a finer layer does not, for instance one added after the
    // text was first drawn, so each layer is compared on its own and can mark rows changed.
    for (FineText& f : page.fine) {
        const int factor = f.factor, fw = w * factor, page_fw = width_ * factor;
        draw_fine_text(t, box, factor);
        for (int y = box.y0; y <= box.y1; ++y) {
            std::uint8_t* row_colours = &f.colours[static_cast<std::size_t>(y) * width_ + box.x0];
            // Compared before the fill below overwrites the old colours. Weights alone would not
            // do: the same shape in other colours has the same weights.
            bool same = std::all_of(row_colours, row_colours + w, [colours](std::uint8_t c) { return c == colours; });
            std::fill(row_colours, row_colours + w, colours);
            for (int sy = 0; sy < factor; ++sy) {
                const std::uint8_t* from = &scratch_fine_[static_cast<std::size_t>((y - box.y0) * factor + sy) * fw];
                std::uint8_t* to = &f.weights[static_cast<std::size_t>(y * factor + sy) * page_fw + box.x0 * factor];
                same = same && std::memcmp(to, from, static_cast<std::size_t>(fw)) == 0;
                std::memcpy(to, from, static_cast<std::size_t>(fw));
            }
            if (!same) text_row_changed(p, box, y);
        }
    }
}

// Flagging the row makes plot look at the blend and fine colours there and clear them when a pixel
// is overwritten. changes_ grows by one per call, not per pixel.
void Canvas::text_row_changed(int p, const Rect& box, int y) {
    pages_[p].blended_rows[y] = 1;
    changed_[p].add({box.x0, y, box.x1, y});
    ++changes_;
}

void Canvas::draw_fine_text(const PendingText& t, const Rect& box, int factor) {
    const int fw = (box.x1 - box.x0 + 1) * factor, fh = (box.y1 - box.y0 + 1) * factor;
    scratch_fine_.assign(static_cast<std::size_t>(fw) * fh, 0);
    // Clips to the box, which is needed because glyph origins can lie outside it: a text at x -3
    // clipped to page column 0 starts at -6 for factor 2.
    const auto put = [&](int x, int y, int weight) {
        if (x >= 0 && y >= 0 && x < fw && y < fh)
            scratch_fine_[static_cast<std::size_t>(y) * fw + x] = static_cast<std::uint8_t>(weight);
    };
    int cell_x = t.x;
    const Glyph* glyphs = fonts_.glyphs(t.style);
    const FineGlyph* fine = fonts_.fine_glyphs(t.style, factor);
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(t.text); *c; ++c) {
        const Glyph& g = glyphs[glyph_index(*c)];
        const FineGlyph& f = fine[glyph_index(*c)];
        const int ox = (cell_x - box.x0) * factor, oy = (t.y - box.y0) * factor;
        if (f.coverage) {
            for (int gy = 0; gy < f.height; ++gy)
                for (int gx = 0; gx < f.width; ++gx)
                    if (const int cover = f.coverage[gy * f.width + gx]) put(ox + f.left + gx, oy + f.top + gy, cover);
        } else {
            // No finer glyph: the size-1 coverage, each pixel a block.
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (const int cover = g.coverage[gy * g.width + gx])
                        for (int sy = 0; sy < factor; ++sy)
                            for (int sx = 0; sx < factor; ++sx)
                                put(ox + (g.left + gx) * factor + sx, oy + (g.top + gy) * factor + sy,
                                    (cover * 15 + 127) / 255);
        }
        // Moves by the size-1 advance even when finer glyphs are drawn, so both forms of the text
        // keep the same cells.
        cell_x += g.advance;
    }
}

// Has to be called before the run's first store, because the snapshot must show the page without
// the run's pixels. The pointers lead into the page's own buffers and end with reset. Pending text
// is not drawn, only its box reported, so a text queued later needs a new call.
Canvas::RunAccess Canvas::run_access() {
    Page& page = active();
    RunStored& stored = run_stored_[active_];
    // Whole words of flags, so that taking the changes skips eight at once.
    if (stored.chunks.empty()) stored.chunks.assign(((page.pixels.size() >> run_chunk_shift) + 8) & ~std::size_t{7}, 0);
    // What the page holds now stands for what it held when its changes were
    // last taken: where the two differ, its changes say so already. While
    // they cover it all (a new page, a clear), nothing is kept: nothing the
    // runs store can be more.
    if (stored.taken.empty() && !stored.covered) {
        stored.covered = covers_all(changed_[active_]);
        if (!stored.covered) stored.taken = page.pixels;
    }
    RunAccess a;
    a.pixels = page.pixels.data();
    a.stored = stored.chunks.data();
    a.blended_rows = page.blended_rows.data();
    a.blend = page.blend.data();
    for (std::size_t f = 0; f < page.fine.size() && f < 2; ++f) a.fine_colours[f] = page.fine[f].colours.data();
    a.width = width_;
    a.height = height_;
    if (pending_.active && pending_.page == active_) a.text_box = pending_.box;
    return a;
}

// Works on the active page, so that page must be the same as at run_access. The count covers
// stored pixels, including those that got the colour they already had.
void Canvas::run_sync(int stored) {
    if (stored == 0) return;
    run_stored_[active_].any = true;
    changes_ += static_cast<std::uint64_t>(stored);
}

// Finds the row by stepping forward instead of dividing, so pixels must come in ascending order
// within one pass. With width 640, pixel 1300 moves row_start to 1280 and y to 2, which gives x
// 20.
void Canvas::list_run_pixel(Changes& changed, std::size_t i, std::size_t& row_start, int& y) const {
    while (i >= row_start + static_cast<std::size_t>(width_)) row_start += static_cast<std::size_t>(width_), ++y;
    const int x = static_cast<int>(i - row_start);
    if (changed.listed_count() < Changes::max_listed)
        changed.add(x, y);
    else
        changed.add(Rect{x, y, x, y});
}

// Looks at the row spans alone, not at singly listed pixels. A false answer for a page that is in
// fact covered only costs a snapshot.
bool Canvas::covers_all(const Changes& changed) const {
    const Rect all{0, 0, width_ - 1, height_ - 1};
    if (!changed.spans_bounds().contains(all)) return false;
    for (int y = 0; y < height_; ++y)
        if (changed.x0(y) > 0 || changed.x1(y) < width_ - 1) return false;
    return true;
}

// First brings the snapshot up to date where changes are already recorded, then compares the
// flagged chunks with it. In the other order those pixels would be reported a second time.
void Canvas::list_run_changes(int p) {
    RunStored& stored = run_stored_[p];
    if (stored.chunks.empty()) return;
    if (stored.taken.empty()) {
        // The changes cover the page.
        if (stored.any) std::fill(stored.chunks.begin(), stored.chunks.end(), 0);
        // Clearing covered lets the next run_access take a snapshot, once these changes have been
        // handed over.
        stored.any = stored.covered = false;
        return;
    }
    const Page& page = pages_[p];
    Changes& changed = changed_[p];
    const std::uint8_t* now = page.pixels.data();
    std::uint8_t* taken = stored.taken.data();
    // What else changed is taken as it is now.
    for (int i = 0; i < changed.listed_count(); ++i) {
        const std::size_t at = static_cast<std::size_t>(changed.listed()[i].y) * width_ + changed.listed()[i].x;
        taken[at] = now[at];
    }
    const Rect spans = changed.spans_bounds();
    // Rows without a span come out with x0 beyond x1 and are skipped; the limits keep the copy
    // inside the page.
    for (int y = std::max(spans.y0, 0); y <= std::min(spans.y1, height_ - 1); ++y) {
        const int x0 = std::max(changed.x0(y), 0), x1 = std::min(changed.x1(y), width_ - 1);
        if (x0 > x1) continue;
        const std::size_t at = static_cast<std::size_t>(y) * width_ + x0;
        std::memcpy(taken + at, now + at, static_cast<std::size_t>(x1 - x0 + 1));
    }
    if (!stored.any) return;
    stored.any = false;
    // Then the runs' pixels that differ, each listed while the list has
    // room, beyond it its row's span.
    const std::size_t size = page.pixels.size(), width = static_cast<std::size_t>(width_);
    std::uint8_t* chunks = stored.chunks.data();
    const std::size_t chunk_count = stored.chunks.size();
    std::size_t row_start = 0;
    int y = 0;
    for (std::size_t k = 0; k < chunk_count; ++k) {
        // Reading eight flags at once stays inside the array because its size is a multiple of 8.
        // The loop's own increment completes the step to the next group.
        if (std::uint64_t eight; k % 8 == 0 && (std::memcpy(&eight, chunks + k, 8), eight == 0)) {
            k += 7;
            continue;
        }
        if (chunks[k] == 0) continue;
        chunks[k] = 0;
        // Chunk 3 covers pixels 192 to 255; the last chunk is cut at the end of the page.
        const std::size_t begin = k << run_chunk_shift, end = std::min(begin + (1u << run_chunk_shift), size);
        for (std::size_t word = begin; word < end; word += 8) {
            // Eight at a time where they are all there: most are the same.
            if (word + 8 <= end) {
                std::uint64_t a, b;
                std::memcpy(&a, now + word, 8);
                std::memcpy(&b, taken + word, 8);
                if (a == b) continue;
                std::memcpy(taken + word, &a, 8);
                // A bit for each pixel that changed, the lowest of its byte.
                std::uint64_t bytes = a ^ b;
                // The shifts fold each byte's bits into its lowest one: 0x40 reaches bit 0 by 4 +
                // 2. They add up to 7 at most, so a bit from the next byte never gets as far as
                // bit 0, and the mask removes what spilled over.
                bytes |= bytes >> 4, bytes |= bytes >> 2, bytes |= bytes >> 1;
                bytes &= 0x0101010101010101u;
                while (word >= row_start + width) row_start += width, ++y;
                // Turns bit positions into pixel offsets, which relies on little-endian order: the
                // lowest byte of the word is the first pixel.
                const std::size_t first = word + static_cast<std::size_t>(std::countr_zero(bytes) / 8);
                const std::size_t last = word + static_cast<std::size_t>((63 - std::countl_zero(bytes)) / 8);
                // Taken when the list may not hold eight more pixels. A word that crosses into the
                // next row goes pixel by pixel instead: with width 100, the word at 96 reaches
                // pixel 103.
                if (changed.listed_count() + 8 > Changes::max_listed && last < row_start + width) {
                    // Beyond the list, in one row: its span widened once.
                    changed.add(Rect{static_cast<int>(first - row_start), y, static_cast<int>(last - row_start), y});
                    continue;
                }
                for (; bytes != 0; bytes &= bytes - 1) list_run_pixel(changed, word + static_cast<std::size_t>(std::countr_zero(bytes) / 8), row_start, y);
                continue;
            }
            // Reached for the last few pixels of a page whose size is not a multiple of 8, where
            // an eight-byte read would pass the end.
            for (std::size_t i = word; i < end; ++i) {
                if (now[i] == taken[i]) continue;
                taken[i] = now[i];
                list_run_pixel(changed, i, row_start, y);
            }
        }
    }
}

void Canvas::copy_page(int from, int to) {
    from &= 1;
    to &= 1;
    if (from == to) return;
    ensure_page(from);
    ensure_page(to);
    // Text waiting on the source has to be part of the copy, and text waiting on the target would
    // otherwise be drawn later over the copied pixels.
    if (pending_.active && (pending_.page == from || pending_.page == to)) flush_text();
    pages_[to] = pages_[from];
    changed_[to].add({0, 0, width_ - 1, height_ - 1});
    ++changes_;
}

// Only the lowest bit of p counts, so 2 means page 0. Pending text remembers its own page and may
// go on waiting across the switch.
void Canvas::set_active_page(int p) {
    p &= 1;
    ensure_page(p);
    active_ = p;
}

void Canvas::set_visual_page(int p) {
    p &= 1;
    ensure_page(p);
    // The newly shown page differs from what was shown before, so all of it counts as changed even
    // if nobody drew on it. Choosing the page already shown costs nothing.
    if (p != visual_) {
        changed_[p].add({0, 0, width_ - 1, height_ - 1});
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

// The order matters: page draws the pending text so that its rows are recorded, then the run's
// pixels are added, then the set is handed over. The swap leaves page p with an empty set. taken_
// serves both pages, so a call for one ends the result of the other.
const Changes& Canvas::take_changes(int p) {
    page(p);
    list_run_changes(p);
    taken_.clear();
    std::swap(taken_, changed_[p]);
    return taken_;
}

}  // namespace gfx
