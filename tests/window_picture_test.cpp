// What a window shows, exactly: blended text edges to the unit, a whole text
// against the same text composed by hand from its glyphs, and windows with
// bands on any side or a factor that is not whole (presses mapped down to
// the page pixel, every band row painted). Runs paced one after another in
// one process, each taking its own time; the credits' and the build-up's
// frame intervals on the virtual clock; both buttons wherever a press counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drawings/drawings.h"
#include "gfx/canvas.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/palette.h"
#include "gfx/picture.h"
#include "gfx/text_styles.h"
#include "harness.h"
#include "moves/chaos_run.h"
#include "screens/screens.h"

namespace {

std::uint32_t mixed(int under, int over, int fifteenths) {
    const gfx::Rgb &a = gfx::palette[under], &b = gfx::palette[over];
    const auto c = [&](int p, int q) {
        return static_cast<std::uint32_t>((p * (15 - fifteenths) + q * fifteenths + 7) / 15);
    };
    return c(a.r, b.r) << 16 | c(a.g, b.g) << 8 | c(a.b, b.b);
}

std::vector<std::uint32_t> shown(const gfx::Rect& r) {
    const gfx::Page& page = gfx::page(getvisualpage());
    std::vector<std::uint32_t> out(static_cast<std::size_t>(page.width) * page.height);
    gfx::compose(page, r, out.data(), page.width);
    return out;
}

}  // namespace

TEST(ExactColours, KnownCoveragesComposeToTheUnit) {
    // Page pixels with their blend set by hand: weight w fifteenths of `over`.
    struct Case {
        int under, over, w;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {3, 8, 2, 0x06E8E8},   // 2/15 of dark grey over cyan
        {3, 8, 7, 0x16ADAD},   // 7/15
        {8, 3, 1, 0x2C5B5B},   // 1/15 of cyan over dark grey
        {8, 3, 14, 0x03F3F3},  // 14/15
        {0, 15, 8, 0x888888},  // 8/15 of white over black
        {4, 1, 5, 0xAA0055},   // 5/15 of blue over red
    };
    fresh_window();
    for (const Case& c : cases) {
        EXPECT_EQ(mixed(c.under, c.over, c.w), c.expected) << c.under << " " << c.over << " " << c.w;
        setbkcolor(c.under);
        cleardevice();
        gfx::Page& page = const_cast<gfx::Page&>(gfx::page(0));
        page.blend[10 * 1000 + 10] = static_cast<std::uint8_t>(c.over << 4 | c.w);
        page.blended_rows[10] = 1;
        EXPECT_EQ(shown({10, 10, 10, 10})[10 * 1000 + 10], c.expected) << c.under << " " << c.over << " " << c.w;
    }
}

// Each colour number, plotted and composed, shows the red, green and blue
// of the colour table.
TEST(ExactColours, EveryColourNumberShowsItsTableColour) {
    const std::uint32_t table[16] = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xA52A2A, 0xD3D3D3,
                                     0x2F4F4F, 0xADD8E6, 0x20B2AA, 0xE0FFFF, 0xF08080, 0xDB7093, 0xFFFF00, 0xFFFFFF};
    fresh_window();
    for (int c = 0; c < 16; ++c) putpixel(c, 0, c);
    const std::vector<std::uint32_t> window = shown({0, 0, 15, 0});
    for (int c = 0; c < 16; ++c) EXPECT_EQ(window[static_cast<std::size_t>(c)], table[c]) << "colour " << c;
}

TEST(ExactColours, AWholeTextIsItsGlyphsBlendedByHand) {
    // In the middle, and cut off by each edge of the page, in several styles;
    // last, on a page first used after the background was set (page 1), in
    // the drawing colour a window opens with.
    struct Case {
        int font, size, x, y;
        const char* text;
        bool fresh;
    };
    std::vector<Case> every = {
        {3, 3, 350, 300, "+ Start", false}, {3, 3, -9, -6, "Wg|", false},  {3, 3, 975, 985, "Wg|", false},
        {3, 2, -3, 500, "q|W", false},      {5, 2, 960, 10, "fly", false}, {3, 2, 400, 990, "y|gj", false},
        {3, 3, 350, 300, "+ Start", true},
    };
    // And every character of every style the table holds, a row each.
    std::string all;
    for (char c = ' '; c <= '~'; ++c) all += c;
    const std::string halves[2] = {all.substr(0, 48), all.substr(48)};
    for (const gfx::TextStyle& style : gfx::table_styles)
        for (const std::string& half : halves) every.push_back({style.font, style.size, 5, 100, half.c_str(), false});
    gfx::FontSet fonts;
    for (const Case& c : every) {
        SCOPED_TRACE(c.text);
        fresh_window();
        const int fg = c.fresh ? 15 : 8, bg = 3;
        setbkcolor(bg);
        if (c.fresh) {
            const int opened_with = textwidth("abc");
            settextstyle(0, 0, 1);
            EXPECT_EQ(opened_with, textwidth("abc")) << "a window opens with font 0 at size 1";
            setactivepage(1);
            setvisualpage(1);
        } else {
            cleardevice();
            setcolor(fg);
        }
        settextstyle(c.font, 0, c.size);
        outtextxy(c.x, c.y, c.text);
        const auto got = shown({0, 0, 999, 999});
        // The same text from the glyph table: each coverage byte becomes ink
        // at half or more, and the rest of it a blend in fifteenths.
        const gfx::Glyph* glyphs = fonts.glyphs({c.font, c.size});
        // Ink never leaves the text's cells.
        const gfx::Rect box = text_box({c.font, c.size}, c.x, c.y, c.text).clipped(1000, 1000);
        std::vector<std::uint32_t> expected(1000 * 1000, gfx::rgb(bg));
        // The page's own colour numbers: the text's colour where it is ink.
        std::vector<std::uint8_t> numbers(1000 * 1000, static_cast<std::uint8_t>(bg));
        int x = c.x;
        for (const char* ch = c.text; *ch; ++ch) {
            const gfx::Glyph& g = glyphs[*ch - ' '];  // every character here has its glyph
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx) {
                    const int cover = g.coverage[gy * g.width + gx];
                    const int px = x + g.left + gx, py = c.y + g.top + gy;
                    if (cover == 0 || !box.contains(px, py)) continue;
                    const bool ink = cover >= 128;
                    const int w = ((ink ? 255 - cover : cover) * 15 + 127) / 255;
                    expected[static_cast<std::size_t>(py) * 1000 + px] = ink ? mixed(fg, bg, w) : mixed(bg, fg, w);
                    numbers[static_cast<std::size_t>(py) * 1000 + px] = static_cast<std::uint8_t>(ink ? fg : bg);
                }
            x += g.advance;
        }
        int blended = 0, differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differing += got[i] != expected[i];
            blended += got[i] != gfx::rgb(bg) && got[i] != gfx::rgb(fg);
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(blended, 5);
        EXPECT_TRUE(gfx::page(getvisualpage()).pixels == numbers) << "colour numbers";
    }
}

// The finer factor each window size is drawn at, and, in windows of every
// kind, drawing only what changed leaves the window exactly as drawing all
// of it does, within the rectangle it reports.
TEST(WindowPicture, WhatChangedIsDrawnAsAWholeRedrawWouldBe) {
    const struct {
        int width, height, factor;
    } windows[] = {{1000, 1000, 0}, {650, 650, 0},   {1001, 1001, 2}, {1300, 1300, 2}, {2000, 2000, 2}, {2001, 2001, 3},
                   {2500, 2500, 3}, {3000, 3000, 3}, {1000, 1200, 0}, {2600, 2000, 2}, {1500, 3100, 2}};
    gfx::FontSet fonts;
    for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
        gfx::WindowPicture picture, whole;
        ASSERT_EQ(picture.resize(1000, 1000, w.width, w.height), w.factor);
        whole.resize(1000, 1000, w.width, w.height);
        gfx::Canvas canvas(fonts);
        canvas.reset(1000, 1000);
        canvas.want_fine_text(w.factor);
        canvas.set_bkcolor(3);
        canvas.clear();
        const std::size_t size = static_cast<std::size_t>(w.width) * w.height;
        std::vector<std::uint32_t> shown(size, 0), before, redrawn(size, 0);
        picture.draw(canvas.page(0), canvas.take_changes(0), true, 3, shown.data(), w.width);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), gfx::rgb(3)), static_cast<std::ptrdiff_t>(size))
            << "a cleared page and its bands, all in the background";
        std::uint32_t seed = 7;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>(seed >> 16) % n;
        };
        // First a list of changed pixels as long as it gets, then random drawing.
        for (int i = 0; i < gfx::Changes::max_listed; ++i) canvas.put_pixel(i % 997, i / 997 * 200, i % 2 ? 5 : 9);
        for (int step = 0; step < 7; ++step) {
            for (int i = 0; i < 5 * (step > 0); ++i) {
                canvas.set_color(next(16));
                const int x = next(1000), y = next(1000);
                switch (next(4)) {
                    case 0: canvas.put_pixel(x, y, next(16)); break;
                    case 1: canvas.line(x, y, next(1000), next(1000)); break;
                    case 2: canvas.fill_ellipse(x, y, 5, 5); break;
                    default:
                        canvas.set_text_style(gfx::table_styles[next(gfx::table_style_count)]);
                        canvas.out_text(x - 50, y, "Wig = 42");
                }
            }
            before = shown;
            const gfx::Rect written =
                picture.draw(canvas.page(0), canvas.take_changes(0), false, 3, shown.data(), w.width);
            int outside = 0;
            for (std::size_t i = 0; i < size; ++i)
                outside += shown[i] != before[i] &&
                           !written.contains(static_cast<int>(i % w.width), static_cast<int>(i / w.width));
            EXPECT_EQ(outside, 0) << "pixels changed outside the rectangle reported, step " << step;
        }
        whole.draw(canvas.page(0), {}, true, 3, redrawn.data(), w.width);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < size; ++i) differing += shown[i] != redrawn[i];
        EXPECT_EQ(differing, 0u);
    }
}

// A window whose picture is scaled is read from the page row by row, rows
// without text as colour numbers: it shows exactly what composing the whole
// picture at its finer factor (or at size 1) and scaling that shows, text,
// discs and pixels alike, whether drawn whole or from what changed.
TEST(WindowPicture, AScaledWindowIsTheWholeFinerPictureScaled) {
    const struct {
        int width, height;
    } windows[] = {{999, 999}, {1040, 1040}, {1170, 1170}, {1500, 1300}, {650, 650}, {2600, 2000}};
    gfx::FontSet fonts;
    for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
        gfx::WindowPicture picture;
        const int factor = picture.resize(1000, 1000, w.width, w.height);
        const int f = std::max(factor, 1);
        gfx::Canvas canvas(fonts);
        canvas.reset(1000, 1000);
        canvas.want_fine_text(factor);
        canvas.set_bkcolor(3);
        canvas.clear();
        const std::size_t size = static_cast<std::size_t>(w.width) * w.height;
        std::vector<std::uint32_t> shown(size, 0);
        picture.draw(canvas.page(0), canvas.take_changes(0), true, 3, shown.data(), w.width);
        std::uint32_t seed = 3;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>(seed >> 16) % n;
        };
        canvas.set_color(8);
        canvas.set_text_style({3, 3});
        canvas.out_text(100, 100, "Wig = 42");
        // Text beside a change, on rows it covers, and a line across text and
        // the rows' plain columns.
        canvas.out_text(900, 480, "Ab");
        canvas.out_text(993, 300, "WW");  // past the page's edge
        canvas.out_text(300, 0, "Top");
        canvas.set_color(0);  // black on blue: cells of colours 0 << 4 | 1
        canvas.set_bkcolor(1);
        canvas.out_text(600, 700, "il1|");
        canvas.set_color(8);
        canvas.set_bkcolor(3);
        canvas.fill_ellipse(500, 500, 40, 30);
        canvas.line(0, 110, 999, 112);
        for (int i = 0; i < 2000; ++i) canvas.put_pixel(next(1000), next(1000), next(16));
        picture.draw(canvas.page(0), canvas.take_changes(0), false, 3, shown.data(), w.width);
        std::vector<std::uint32_t> whole(size, 0);
        picture.draw(canvas.page(0), {}, true, 3, whole.data(), w.width);
        std::vector<std::uint32_t> fine(static_cast<std::size_t>(1000 * f) * 1000 * f);
        if (factor == 0)
            gfx::compose(canvas.page(0), {0, 0, 999, 999}, fine.data(), 1000);
        else
            gfx::compose_fine(canvas.page(0), {0, 0, 999, 999}, factor, fine.data(), 1000 * f);
        gfx::Scaler scaler;
        const gfx::Viewport v = picture.viewport();
        scaler.configure(1000 * f, 1000 * f, v);
        std::vector<std::uint32_t> expected(size, 0);
        scaler.scale(fine.data(), 1000 * f, {0, 0, 1000 * f - 1, 1000 * f - 1}, expected.data(), w.width);
        std::size_t differing = 0, differing_whole = 0;
        for (int y = v.y; y < v.y + v.height; ++y)
            for (int x = v.x; x < v.x + v.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w.width + x;
                differing += shown[i] != expected[i];
                differing_whole += whole[i] != expected[i];
            }
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(differing_whole, 0u);
    }
}

// One character drawn over another in its place and colours, where a row of
// their cells is the same at size 1 and differs only at the finer factor
// (a stroke's faint top in one of them): that row is shown again too.
TEST(WindowPicture, TextChangedOnlyAtTheFinerFactorIsShownAgain) {
    const struct {
        gfx::TextStyle style;
        const char *before, *after;
    } texts[] = {{{3, 2}, "!", "r"}, {{3, 4}, "C", "R"}, {{3, 5}, "1", "h"}};
    gfx::FontSet fonts;
    for (const int factor : {2, 3})
        for (const auto& t : texts) {
            SCOPED_TRACE(testing::Message() << t.before << " to " << t.after << " at " << factor);
            const int side = 1000 * factor;
            gfx::WindowPicture picture, whole;
            ASSERT_EQ(picture.resize(1000, 1000, side, side), factor);
            whole.resize(1000, 1000, side, side);
            gfx::Canvas canvas(fonts);
            canvas.reset(1000, 1000);
            canvas.want_fine_text(factor);
            canvas.set_bkcolor(3);
            canvas.clear();
            canvas.set_color(8);
            canvas.set_text_style(t.style);
            std::vector<std::uint32_t> shown(static_cast<std::size_t>(side) * side), redrawn(shown.size());
            canvas.out_text(100, 100, t.before);
            picture.draw(canvas.page(0), canvas.take_changes(0), true, 3, shown.data(), side);
            canvas.out_text(100, 100, t.after);
            picture.draw(canvas.page(0), canvas.take_changes(0), false, 3, shown.data(), side);
            whole.draw(canvas.page(0), {}, true, 3, redrawn.data(), side);
            EXPECT_TRUE(shown == redrawn);
        }
}

// Windows of 1000 x 1200, 1200 x 1000 and 650 x 650: the picture where it
// fits, every band pixel in the background, and presses just inside and just
// outside a zone edge mapped down to the page pixel they are in.
TEST(WindowPicture, AnyChannelLayoutGetsTheSameColours) {
    const gfx::PixelLayout layouts[] = {{}, {0, 8, 16, 0xFF000000u}, {24, 16, 8, 0xFFu}, {8, 16, 24, 0}};
    constexpr int layout_count = 4;
    gfx::FontSet fonts;
    for (const auto& [w, h] : {std::pair{1000, 1200}, {2000, 2000}, {1300, 1300}, {650, 650}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        gfx::Canvas canvas(fonts);
        canvas.reset(1000, 1000);
        canvas.want_fine_text(2);
        canvas.set_bkcolor(3);
        canvas.clear();
        canvas.set_color(8);
        canvas.set_text_style({3, 3});
        canvas.out_text(100, 100, "Wig = 42");
        canvas.fill_ellipse(500, 500, 40, 30);
        const std::size_t size = static_cast<std::size_t>(w) * h;
        gfx::WindowPicture pictures[layout_count];
        std::vector<std::uint32_t> windows[layout_count];
        for (int l = 0; l < layout_count; ++l) {
            pictures[l].resize(1000, 1000, w, h);
            pictures[l].set_layout(layouts[l]);
            windows[l].assign(size, 0);
            pictures[l].draw(canvas.page(0), canvas.take_changes(0), true, 3, windows[l].data(), w);
        }
        // Then changes: listed pixels, spans of a line and of a text.
        canvas.take_changes(0);
        for (int i = 0; i < 300; ++i) canvas.put_pixel(120 + i * 3 % 200, 90 + i % 40, i % 16);
        canvas.line(10, 700, 900, 720);
        canvas.out_text(300, 300, "i = 7");
        const gfx::Changes& changed = canvas.take_changes(0);
        for (int l = 0; l < layout_count; ++l)
            pictures[l].draw(canvas.page(0), changed, false, 3, windows[l].data(), w);
        for (int l = 1; l < layout_count; ++l) {
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < size; ++i) wrong += windows[l][i] != layouts[l].pack(windows[0][i]);
            EXPECT_EQ(wrong, 0u) << "layout " << l;
        }
    }
}

TEST(WindowPicture, BandsAndFactorsThatAreNotWhole) {
    struct Case {
        int width, height;
        gfx::Viewport viewport;
    };
    const Case cases[] = {{1000, 1200, {0, 100, 1000, 1000}},
                          {1200, 1000, {100, 0, 1000, 1000}},
                          {650, 650, {0, 0, 650, 650}},
                          {1300, 1500, {0, 100, 1300, 1300}},
                          {1500, 1300, {100, 0, 1300, 1300}}};
    fresh_window();
    setbkcolor(3);
    cleardevice();
    putpixel(0, 0, 8);
    putpixel(999, 999, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        gfx::WindowPicture picture;
        picture.resize(1000, 1000, c.width, c.height);
        ASSERT_EQ(picture.viewport(), c.viewport);
        std::vector<std::uint32_t> window(static_cast<std::size_t>(c.width) * c.height, 0xDEAD);
        const gfx::Rect written = picture.draw(gfx::page(0), {}, true, 5, window.data(), c.width);
        EXPECT_TRUE(written.x0 == 0 && written.y0 == 0 && written.x1 == c.width - 1 && written.y1 == c.height - 1);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                if (c.viewport.contains(x, y)) continue;
                ASSERT_EQ(window[static_cast<std::size_t>(y) * c.width + x], gfx::rgb(5)) << "band " << x << "," << y;
            }
        // The picture's corners show the page's corners.
        EXPECT_EQ(window[static_cast<std::size_t>(c.viewport.y) * c.width + c.viewport.x] != gfx::rgb(3), true);
        const auto last = static_cast<std::size_t>(c.viewport.y + c.viewport.height - 1) * c.width + c.viewport.x +
                          c.viewport.width - 1;
        EXPECT_NE(window[last], gfx::rgb(3));
        // A press maps to the page pixel it lies in, rounding down, never to
        // the nearest: just inside or just outside a zone's edge stays so.
        for (int wx = c.viewport.x; wx < c.viewport.x + c.viewport.width; ++wx) {
            int x = -1, y = -1;
            ASSERT_TRUE(picture.to_page(wx, c.viewport.y + c.viewport.height / 2, x, y));
            const long long at = static_cast<long long>(wx - c.viewport.x) * 1000;
            ASSERT_TRUE(x * static_cast<long long>(c.viewport.width) <= at &&
                        at < (x + 1) * static_cast<long long>(c.viewport.width))
                << "window x " << wx << " maps to page x " << x;
        }
        for (int wy = c.viewport.y; wy < c.viewport.y + c.viewport.height; ++wy) {
            int x = -1, y = -1;
            ASSERT_TRUE(picture.to_page(c.viewport.x + c.viewport.width / 2, wy, x, y));
            const long long at = static_cast<long long>(wy - c.viewport.y) * 1000;
            ASSERT_TRUE(y * static_cast<long long>(c.viewport.height) <= at &&
                        at < (y + 1) * static_cast<long long>(c.viewport.height))
                << "window y " << wy << " maps to page y " << y;
        }
        int x, y;
        EXPECT_FALSE(picture.to_page(c.viewport.x - 1, c.viewport.y, x, y)) << "a press left of the picture";
        EXPECT_FALSE(picture.to_page(c.viewport.x, c.viewport.y - 1, x, y)) << "a press above the picture";
        EXPECT_FALSE(picture.to_page(c.viewport.x, c.viewport.y + c.viewport.height, x, y)) << "a press below it";
        EXPECT_TRUE(picture.to_page(c.viewport.x + c.viewport.width - 1, c.viewport.y + c.viewport.height - 1, x, y));
        EXPECT_FALSE(picture.to_page(c.viewport.x + c.viewport.width, c.viewport.y, x, y)) << "right of the picture";
    }
    // A window squeezed to a strip one pixel wide or tall still takes presses:
    // its one pixel across maps to the page's first column or row.
    for (const auto& [width, height] : {std::pair{1, 40}, std::pair{40, 1}}) {
        gfx::WindowPicture strip;
        strip.resize(1000, 1000, width, height);
        const gfx::Viewport v = strip.viewport();
        int x = -1, y = -1;
        EXPECT_TRUE(strip.to_page(v.x, v.y, x, y)) << width << " x " << height;
        EXPECT_EQ(x + y, 0);
    }
    // Resized from one scaled size to another, a picture draws what one made
    // at the second size does.
    for (const int first : {650, 1300}) {
        gfx::WindowPicture resized, fresh;
        resized.resize(1000, 1000, first, first);
        std::vector<std::uint32_t> window(static_cast<std::size_t>(first) * first), expected(700 * 700);
        resized.draw(gfx::page(0), {}, true, 5, window.data(), first);
        resized.resize(1000, 1000, 700, 700);
        window.assign(700 * 700, 0);
        resized.draw(gfx::page(0), {}, true, 5, window.data(), 700);
        fresh.resize(1000, 1000, 700, 700);
        fresh.draw(gfx::page(0), {}, true, 5, expected.data(), 700);
        EXPECT_TRUE(window == expected) << "resized from " << first;
    }
}

// Paced runs one after another in one process: a hurried run, then normal
// ones (after the credits too), each normal one taking its two seconds.
TEST(Pacing, EveryRunTakesItsOwnTimeAfterAHurriedOne) {
    auto& script = fresh_window();
    script.paced_runs = true;
    DrawRecorder recorder;
    recorder.keep_pixels = false;
    std::uint64_t first_move = 0;
    recorder.before_pixel = [&](const DrawRecorder::Pixel&) {
        if (first_move == 0) first_move = script.now_ms() + 1;
    };
    const auto run = [&](bool hurried) {
        first_move = 0;
        script.press(500, 500).press(1, 1);
        script.press_waiting_at_ms = hurried ? script.now_ms() + 500 : UINT64_MAX;
        EXPECT_EQ(play_preset("square_1"), Screen::start);
        return script.now_ms() - (first_move - 1);
    };
    EXPECT_LE(run(true), 520u);
    for (int i = 0; i < 2; ++i) {
        const auto took = run(false);
        EXPECT_GE(took, 2000u + run_keys_after_end_ms) << "normal run " << i;
        EXPECT_LE(took, 2100u + run_keys_after_end_ms) << "normal run " << i;
    }
    script.idle(8).press(1, 1).idle(4);
    EXPECT_EQ(credits(), Screen::menu);
    setactivepage(0);
    setvisualpage(0);
    const auto took = run(false);
    EXPECT_GE(took, 2000u + run_keys_after_end_ms) << "after the credits";
    EXPECT_LE(took, 2100u + run_keys_after_end_ms) << "after the credits";
}

// A second press that came with the starting one, after a move, is still
// waiting when the run begins: the run goes at once and the press wait takes
// it. A move held back so hurries nothing.
TEST(Pacing, APressWaitingWhenTheRunBeginsHurriesIt) {
    auto& script = fresh_window();
    script.paced_runs = true;
    script.press(500, 500).move(600, 600).same_step().press(600, 600).same_step().idle(3);
    const std::uint64_t began = script.now_ms();
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    EXPECT_LE(script.now_ms() - began, 100u);
    // A move alone held back hurries nothing.
    auto& moved = fresh_window();
    moved.paced_runs = true;
    moved.press(500, 500).move(600, 600).same_step().idle(3).press(1, 1);
    const std::uint64_t moved_began = moved.now_ms();
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    EXPECT_GE(moved.now_ms() - moved_began, 2000u);
}

// On the virtual clock: the credits show a frame every 100 ms at the least,
// and a build-up one frame every 800 moves, 16 ms apart.
TEST(Timing, CreditsFramesAndBuildUpFrames) {
    auto& script = fresh_window();
    script.paced_runs = true;
    std::vector<std::uint64_t> shown;
    script.on_present = [&](const gfx::Page&) { shown.push_back(script.now_ms()); };
    script.idle(30).press(1, 1).idle(4);
    EXPECT_EQ(credits(), Screen::menu);
    ASSERT_GE(shown.size(), 10u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], 100u) << "frame " << i;

    shown.clear();
    DrawRecorder recorder;
    recorder.keep_pixels = false;
    std::vector<std::uint64_t> moves_at_frame;
    script.on_present = [&](const gfx::Page&) {
        if (recorder.pixel_count > 0 && recorder.pixel_count < 100001) {
            shown.push_back(script.now_ms());
            moves_at_frame.push_back(recorder.pixel_count);
        }
    };
    setactivepage(0);
    setvisualpage(0);
    script.press(500, 500).press(1, 1);
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    ASSERT_EQ(moves_at_frame.size(), 125u);
    for (std::size_t i = 0; i < moves_at_frame.size(); ++i) EXPECT_EQ(moves_at_frame[i], (i + 1) * 800u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], 16u) << "frame " << i;
}

// A screen that waits with nothing happening polls at most every 20 ms of
// the clock (so it stays idle); frames never come sooner than the pace, and
// what was drawn is shown once its frame is due, however long the wait.
TEST(Timing, IdlePollsAndFramesKeepTheirPace) {
    auto& script = fresh_window();
    script.paced_runs = true;
    std::uint64_t rested_from = 0, rested_to = 0;
    script.move(400, 310).idle(5).then([&] { rested_from = script.now_ms(); });
    script.idle(10).then([&] { rested_to = script.now_ms(); }).click(400, 310);
    EXPECT_EQ(menu(), Screen::start);
    EXPECT_EQ(rested_to - rested_from, 11u * 20) << "11 polls at rest";
    // And so does placing points after a run: markers redrawn unchanged are
    // no change.
    script.press(500, 500).press(1, 1);
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    script.press(300, 300).idle(5).then([&] { rested_from = script.now_ms(); });
    script.idle(10).then([&] { rested_to = script.now_ms(); });
    EXPECT_THROW(sierpinski_3(), gfx::ScriptEnded);
    EXPECT_EQ(rested_to - rested_from, 11u * 20) << "11 polls at rest after a run";

    std::vector<std::uint64_t> shown;
    script.on_present = [&](const gfx::Page&) { shown.push_back(script.now_ms()); };
    DrawRecorder recorder;
    std::vector<std::uint64_t> typed_at;
    recorder.after_text = [&](const DrawRecorder::Text& t) {
        if (t.x == 480 && t.y == 600) typed_at.push_back(t.time_ms);
    };
    script.idle(3).type("12").idle(20);
    EXPECT_THROW(sierpinski_N(), gfx::ScriptEnded);
    ASSERT_GE(typed_at.size(), 3u);
    // Something new drawn every millisecond: a frame every 16, no sooner.
    script.idle(100);
    setactivepage(0);
    setvisualpage(0);
    const std::size_t before = shown.size();
    for (int i = 0; i < 80; ++i) {
        putpixel(i, 10, 8);
        delay(1);
    }
    EXPECT_GE(shown.size() - before, 4u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], 16u) << "frame " << i;
    for (const std::uint64_t drawn : typed_at) {
        const auto first = std::find_if(shown.begin(), shown.end(), [&](std::uint64_t t) { return t >= drawn; });
        ASSERT_NE(first, shown.end()) << "the number drawn at " << drawn << " is never shown";
        EXPECT_LE(*first - drawn, 16u) << "the number drawn at " << drawn;
    }
}

// Wherever a press counts, either button does, and the middle one never.
TEST(Buttons, LeftAndRightCountEverywhereTheMiddleNowhere) {
    struct Case {
        const char* where;
        std::function<void(gfx::ScriptedBackend&, gfx::Button)> script;
        std::function<Screen()> screen;
        Screen after;
    };
    const Case cases[] = {
        {"menu button", [](auto& s, auto b) { s.move(400, 310).idle(1).press(400, 310, b); }, menu, Screen::start},
        {"chooser button", [](auto& s, auto b) { s.move(200, 510).idle(1).press(200, 510, b); }, start,
         screen_named("square_1")},
        {"explanation", [](auto& s, auto b) { s.idle(1).press(10, 10, b); }, what, Screen::menu},
        {"credits", [](auto& s, auto b) { s.idle(3).press(10, 10, b).idle(4); }, credits, Screen::menu},
        {"starting point and the end of a run", [](auto& s, auto b) { s.press(500, 500, b).idle(1).press(1, 1, b); },
         play_named_preset<"square_1">, Screen::start},
        {"placing three points",
         [](auto& s, auto b) {
             for (int p = 0; p < 4; ++p) s.press(100 + 200 * p, 300, b).idle(1);
             s.press(1, 1, b);
         },
         sierpinski_3, Screen::start},
    };
    for (const Case& c : cases) {
        for (const gfx::Button b : {gfx::Button::left, gfx::Button::right}) {
            SCOPED_TRACE(std::string(c.where) + (b == gfx::Button::left ? ", left" : ", right"));
            auto& script = fresh_window();
            c.script(script, b);
            try {
                EXPECT_EQ(c.screen(), c.after);
            } catch (const gfx::ScriptEnded&) {
                ADD_FAILURE() << "the press did not hand over";
            }
        }
        SCOPED_TRACE(std::string(c.where) + ", middle");
        auto& script = fresh_window();
        c.script(script, gfx::Button::middle);
        EXPECT_THROW(c.screen(), gfx::ScriptEnded) << "the middle button handed over";
    }
}
