// Rectangles, the changes a window is handed, and what the canvas reports as
// changed: each against a model made of plain sets of pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "gfx/canvas.h"
#include "gfx/page.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Corners are inclusive, so {5, 7, 5, 7} is one pixel, and a corner pair such as x1 = x0 - 1 gives
// an empty set.
Pixels pixels_of(const gfx::Rect& r) {
    Pixels out;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) out.insert({x, y});
    return out;
}

// Rectangles with corners in -1..3, empty ones included: every pair of them
// touches, overlaps, nests or misses by one somewhere.
std::vector<gfx::Rect> small_rects() {
    std::vector<gfx::Rect> out;
    for (int x0 = -1; x0 <= 3; ++x0)
        for (int x1 = x0 - 1; x1 <= 3; ++x1)
            for (int y0 : {-1, 0, 2})
                for (int y1 : {y0 - 1, y0, 3}) out.push_back({x0, y0, x1, y1});
    return out;
}

TEST(Rect, EveryOperationAgreesWithItsSetOfPixels) {
    const auto rects = small_rects();
    for (const gfx::Rect& a : rects) {
        const Pixels pa = pixels_of(a);
        EXPECT_EQ(a.empty(), pa.empty());
        for (int y = -3; y <= 6; ++y)
            for (int x = -3; x <= 6; ++x) EXPECT_EQ(a.contains(x, y), pa.count({x, y}) == 1);
        // Clipped to a 3 x 2 page: the pixels that lie on it.
        Pixels on_page;
        for (const auto& [x, y] : pa)
            if (x >= 0 && y >= 0 && x < 3 && y < 2) on_page.insert({x, y});
        // Compared as pixels and not as corners, because an empty rectangle can be written with
        // many corner values.
        EXPECT_EQ(pixels_of(a.clipped(3, 2)), on_page);
        for (const gfx::Rect& b : rects) {
            const Pixels pb = pixels_of(b);
            // These starting values settle an empty `b`: no rectangle intersects it and every one
            // contains it, an empty `a` included.
            bool shared = false, all = true;
            for (const auto& p : pb) {
                shared |= pa.count(p) == 1;
                all &= pa.count(p) == 1;
            }
            EXPECT_EQ(a.intersects(b), shared);
            EXPECT_EQ(a.contains(b), all);
            // Adding gives the smallest rectangle holding both.
            gfx::Rect joined = a;
            joined.add(b);
            Pixels both = pa;
            both.insert(pb.begin(), pb.end());
            // Two empty rectangles have to join to an empty one; the corner search below would
            // find no pixel and keep its start values.
            if (both.empty()) {
                EXPECT_TRUE(joined.empty());
                continue;
            }
            int x0 = 99, y0 = 99, x1 = -99, y1 = -99;
            for (const auto& [x, y] : both) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
            EXPECT_EQ(pixels_of(joined), pixels_of({x0, y0, x1, y1}));
        }
    }
}

// What the changes say, as a set: the listed pixels and each row's span.
Pixels spans_of(const gfx::Changes& c, int height) {
    // A row without a span has to give x0 greater than x1 to add nothing here. A pixel both listed
    // and spanned counts once, as the result is a set.
    Pixels out;
    for (int y = 0; y < height; ++y)
        for (int x = c.x0(y); x <= c.x1(y); ++x) out.insert({x, y});
    for (int i = 0; i < c.listed_count(); ++i) out.insert({c.listed()[i].x, c.listed()[i].y});
    return out;
}

TEST(Changes, PixelsAreListedRectanglesSpannedAndClearingForgetsAll) {
    gfx::Changes changes;
    changes.reset(6);
    EXPECT_TRUE(changes.empty());
    Pixels model;
    // The spans and list have to match the model exactly, while the bounds need only hold its
    // pixels; a tight fit is checked separately further down.
    const auto expect_model = [&](const char* after) {
        EXPECT_EQ(spans_of(changes, 6), model) << after;
        EXPECT_EQ(changes.empty(), model.empty()) << after;
        for (const auto& p : model) EXPECT_TRUE(changes.bounds().contains(p.first, p.second)) << after;
        EXPECT_EQ(changes.bounds().empty(), model.empty()) << after;
    };
    changes.add(3, 2);
    model.insert({3, 2});
    expect_model("a pixel");
    changes.add(1, 2);
    changes.add(6, 4);
    model.insert({1, 2});
    model.insert({6, 4});
    expect_model("three pixels");
    changes.add(gfx::Rect{2, 0, 7, 1});
    for (const auto& p : pixels_of({2, 0, 7, 1})) model.insert(p);
    // Taken in by mistake, it would stretch the bounds down to row 5; they have to stay at 4.
    changes.add(gfx::Rect{5, 3, 4, 5});  // empty
    expect_model("a rectangle");
    EXPECT_EQ(pixels_of(changes.bounds()), pixels_of({1, 0, 7, 4}));
    // Only the rectangle counts here: the three listed pixels widen bounds() to column 1 and row 4
    // but not this.
    EXPECT_EQ(pixels_of(changes.spans_bounds()), pixels_of({2, 0, 7, 1}));
    changes.clear();
    model.clear();
    expect_model("cleared");
    changes.add(0, 5);
    model.insert({0, 5});
    expect_model("after the clear");
}

TEST(Changes, PixelsBeyondTheListAreCoveredByTheirRectangle) {
    gfx::Changes changes;
    changes.reset(100);
    Pixels model;
    for (int i = 0; i < gfx::Changes::max_listed; ++i) {
        // 7 shares no factor with 81, so x runs through all of 10 to 90 while y runs through 3 to
        // 92; given at least 90 pixels they span {10, 3, 90, 92}, expected below once the full
        // list is folded into its rectangle.
        const int y = 3 + i % 90, x = 10 + i * 7 % 81;
        changes.add(x, y);
        model.insert({x, y});
    }
    // The next two are listed anew, outside the rectangle, each in the bounds.
    changes.add(95, 1);
    changes.add(2, 99);
    EXPECT_EQ(changes.listed_count(), 2);
    Pixels expected = pixels_of({10, 3, 90, 92});
    expected.insert({95, 1});
    expected.insert({2, 99});
    const Pixels said = spans_of(changes, 100);
    for (const auto& p : model) EXPECT_EQ(said.count(p), 1u) << p.first << "," << p.second;
    EXPECT_EQ(said, expected);
    EXPECT_EQ(pixels_of(changes.bounds()), pixels_of({2, 1, 95, 99}));
    changes.clear();
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(spans_of(changes, 100).empty());
}

TEST(Changes, TheCanvasReportsExactlyWhatItChanged) {
    gfx::FontSet fonts;
    gfx::Canvas canvas(fonts);
    canvas.reset(40, 30);
    // Hands over what changed since the last call and starts afresh, so each call in this test
    // also sets the starting point for the next check.
    const auto taken = [&] {
        const gfx::Changes& changes = canvas.take_changes(0);
        EXPECT_TRUE((gfx::Rect{0, 0, 39, 29}.contains(changes.bounds()))) << "changes off the page";
        return spans_of(changes, 30);
    };
    EXPECT_EQ(pixels_of(canvas.take_changes(0).bounds()), pixels_of({0, 0, 39, 29})) << "a new page";
    canvas.clear();
    EXPECT_EQ(pixels_of(canvas.take_changes(0).bounds()), pixels_of({0, 0, 39, 29})) << "a clear";
    canvas.reset(40, 30);
    EXPECT_EQ(taken(), pixels_of({0, 0, 39, 29})) << "a new page";
    EXPECT_TRUE(taken().empty()) << "nothing since";
    canvas.set_bkcolor(3);
    canvas.clear();
    EXPECT_EQ(taken(), pixels_of({0, 0, 39, 29})) << "a clear";
    canvas.put_pixel(5, 7, 8);
    canvas.put_pixel(5, 7, 8);  // unchanged the second time
    // Columns 40 and -1 and rows 30 and -1 lie just off the 40 x 30 page, so these plots may not
    // change or report anything.
    for (const auto& [x, y] : {std::pair{40, 7}, {5, 30}, {-1, 7}, {5, -1}}) canvas.put_pixel(x, y, 8);
    EXPECT_EQ(taken(), pixels_of({5, 7, 5, 7})) << "one pixel";
    // A text's rows blend; a pixel there plotted in the colour it already
    // shows, unblended, changes nothing.
    canvas.set_text_style({3, 3});
    canvas.set_color(8);
    canvas.out_text(20, 2, "i");
    // Drops the changes of the text itself, so that the next check sees only the two plots.
    taken();
    canvas.put_pixel(1, 5, 3);
    canvas.put_pixel(39, 12, 3);
    EXPECT_TRUE(taken().empty()) << "plain background pixels of the text's rows";
    canvas.put_pixel(1, 5, 8);
    EXPECT_EQ(taken(), pixels_of({1, 5, 1, 5})) << "a new colour there";
    // Both ends belong to the line, so it covers columns 2 to 9, eight pixels.
    canvas.line(2, 3, 9, 3);
    EXPECT_EQ(taken(), pixels_of({2, 3, 9, 3})) << "a line";
    canvas.set_visual_page(1);
    // Page 0 was shown until now, so page 1 has to be reported whole though nothing was drawn on
    // it.
    EXPECT_EQ(spans_of(canvas.take_changes(1), 30), pixels_of({0, 0, 39, 29})) << "a page newly shown";
    canvas.set_visual_page(0);
    EXPECT_EQ(taken(), pixels_of({0, 0, 39, 29})) << "a page shown again";
    canvas.set_visual_page(0);
    EXPECT_TRUE(taken().empty()) << "the page shown already";
}

// A run stores pixels without reading them and flags their runs of
// run_chunk pixels; taking the changes lists exactly the stored pixels that
// differ from what the page held when its changes were last taken.
TEST(Changes, ARunsPixelsAreListedWhereTheyDifferFromThePageLastTaken) {
    gfx::FontSet fonts;
    gfx::Canvas canvas(fonts);
    canvas.reset(100, 30);
    canvas.set_bkcolor(3);
    canvas.clear();
    const auto taken = [&] { return spans_of(canvas.take_changes(0), 30); };
    taken();
    struct Stored {
        int x, y, colour;
    };
    const auto store = [&](std::initializer_list<Stored> pixels) {
        const gfx::Canvas::RunAccess a = canvas.run_access();
        for (const Stored& p : pixels) {
            const std::size_t at = static_cast<std::size_t>(p.y) * 100 + static_cast<std::size_t>(p.x);
            a.pixels[at] = static_cast<std::uint8_t>(p.colour);
            a.stored[at >> gfx::Canvas::run_chunk_shift] = 1;
        }
        canvas.run_sync(static_cast<int>(pixels.size()));
    };
    store({});
    EXPECT_FALSE(canvas.has_changes(0)) << "a run that stored nothing";
    store({{5, 0, 8}, {63, 0, 3}, {64, 0, 9}, {99, 0, 8}, {0, 1, 8}, {99, 29, 8}});
    EXPECT_TRUE(canvas.has_changes(0));
    EXPECT_EQ(taken(), (Pixels{{5, 0}, {64, 0}, {99, 0}, {0, 1}, {99, 29}})) << "across runs and rows";
    EXPECT_FALSE(canvas.has_changes(0));
    store({{5, 0, 3}, {5, 0, 8}, {64, 0, 3}});
    EXPECT_EQ(taken(), (Pixels{{64, 0}})) << "a pixel changed and changed back";
    store({{10, 5, 8}});
    canvas.put_pixel(11, 5, 9);
    EXPECT_EQ(taken(), (Pixels{{10, 5}, {11, 5}})) << "stored and drawn";
    canvas.put_pixel(10, 5, 3);
    EXPECT_EQ(taken(), (Pixels{{10, 5}})) << "drawn over what was stored";
    store({{12, 5, 8}});
    EXPECT_EQ(taken(), (Pixels{{12, 5}})) << "beside pixels drawn since the last run";
    store({{20, 20, 8}});
    taken();
    canvas.clear();
    EXPECT_EQ(taken(), pixels_of({0, 0, 99, 29})) << "a clear over what was stored";
    store({{21, 20, 3}, {20, 20, 3}});
    EXPECT_TRUE(canvas.has_changes(0));
    EXPECT_TRUE(taken().empty()) << "the background stored over the background";
    // Stored into a page whose changes cover it all: nothing more to list,
    // and from then on what it held then is what it is compared with.
    canvas.reset(100, 30);
    store({{1, 1, 8}});
    EXPECT_EQ(taken(), pixels_of({0, 0, 99, 29})) << "a new page";
    store({{1, 1, 8}, {2, 1, 9}});
    EXPECT_EQ(taken(), (Pixels{{2, 1}})) << "after a new page";
    // Changes whose rectangle is the page's, but not every row of it.
    canvas.reset(100, 30);
    taken();
    canvas.show_again({0, 0, 99, 0});
    canvas.show_again({0, 0, 0, 29});
    store({{50, 15, 8}});
    EXPECT_EQ(taken().count({50, 15}), 1u) << "beside changes that span the page's rectangle";
    // Each page its own.
    canvas.set_active_page(1);
    canvas.take_changes(1);
    store({{30, 3, 8}});
    EXPECT_TRUE(taken().empty()) << "the other page's";
    EXPECT_EQ(spans_of(canvas.take_changes(1), 30), (Pixels{{30, 3}})) << "on the page stored into";
    // Every pixel of pages with more than the list holds (the rest in their
    // rows' spans), and of one whose last pixels are not eight.
    for (const auto& [width, height] : {std::pair{100, 50}, {13, 11}}) {
        SCOPED_TRACE(width);
        canvas.reset(width, height);
        canvas.take_changes(0);
        const gfx::Canvas::RunAccess a = canvas.run_access();
        const auto pixels = static_cast<std::size_t>(width * height);
        for (std::size_t at = 0; at < pixels; ++at) a.pixels[at] = 8, a.stored[at >> gfx::Canvas::run_chunk_shift] = 1;
        canvas.run_sync(width * height);
        const gfx::Changes& all = canvas.take_changes(0);
        EXPECT_EQ(all.listed_count(), std::min(width * height, gfx::Changes::max_listed));
        EXPECT_EQ(spans_of(all, height), pixels_of({0, 0, width - 1, height - 1}));
    }
}

}  // namespace
