// Text and points on a window that shows a page pixel as 2 x 2 or 3 x 3
// device pixels: a plotted point is a sharp block with no blended
// neighbours, and the menu's texts are the fonts rendered directly at that
// factor, within one blend step (a fifteenth of the way from the cell's
// background to the text's colour) in every channel of every device pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/palette.h"
#include "gfx/picture.h"
#include "glyph_render.h"
#include "support/scripted_backend.h"

namespace {

std::vector<std::uint32_t> composed(int factor, const gfx::Rect& area, int page = 0) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(1000 * factor) * 1000 * factor, 0);
    gfx::compose_fine(gfx::page(page), area, factor, out.data(), 1000 * factor);
    return out;
}

int channel(std::uint32_t c, int shift) { return static_cast<int>(c >> shift & 255); }

}  // namespace

TEST(FineText, APlottedPointIsASharpBlockOfItsColour) {
    for (const int factor : {2, 3}) {
        gfx::open_scripted_window();
        gfx::keep_fine_text(factor);
        setbkcolor(3);
        cleardevice();
        putpixel(500, 500, 8);
        const auto out = composed(factor, {495, 495, 505, 505});
        for (int y = 495 * factor; y < 506 * factor; ++y)
            for (int x = 495 * factor; x < 506 * factor; ++x) {
                const bool inside = x / factor == 500 && y / factor == 500;
                ASSERT_EQ(out[static_cast<std::size_t>(y) * 1000 * factor + x], gfx::rgb(inside ? 8 : 3))
                    << "factor " << factor << " at " << x << "," << y;
            }
    }
}

TEST(FineText, TheMenuIsTheFontsAtTwiceAndThreeTimesTheSize) {
    struct Text {
        int x, y;
        gfx::TextStyle style;
        const char* text;
    };
    const Text menu[] = {{340, 200, {3, 5}, "Chaos Game"},
                         {350, 300, {3, 3}, "+ Start"},
                         {350, 375, {3, 3}, "+ What is this?!"},
                         {350, 450, {3, 3}, "+ Credits"},
                         {350, 525, {3, 3}, "+ Quit"}};
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face sans;
    ASSERT_EQ(FT_New_Face(library, CHAOS_FONT_SANS, 0, &sans), 0);
    const gfx::Rgb &fg = gfx::palette[8], &bg = gfx::palette[3];
    // On page 0, open before the window asks for finer text; on page 1 first
    // used after it asks; and on page 1 used before.
    struct Where {
        int page;
        bool used_before;
    };
    for (const int factor : {2, 3})
        for (const Where where : {Where{0, true}, Where{1, false}, Where{1, true}}) {
            SCOPED_TRACE(testing::Message() << "page " << where.page << (where.used_before ? ", used before" : ""));
            gfx::open_scripted_window();
            if (where.used_before) setactivepage(where.page);
            gfx::keep_fine_text(factor);
            setactivepage(where.page);
            setbkcolor(3);
            cleardevice();
            setcolor(8);
            for (const Text& t : menu) {
                settextstyle(t.style.font, 0, t.style.size);
                outtextxy(t.x, t.y, t.text);
            }
            const auto out = composed(factor, {0, 0, 999, 999}, where.page);
            const int width = 1000 * factor;
            // The fonts' own coverage at this factor, each glyph over the ones before it.
            std::vector<int> coverage(static_cast<std::size_t>(width) * width, 0);
            for (const Text& t : menu) {
                const auto glyphs = render_style(sans, t.style, factor);
                int cell_x = t.x;
                for (const char* c = t.text; *c; ++c) {
                    const RenderedGlyph& g = glyphs[*c - gfx::first_glyph];
                    for (int gy = 0; gy < g.height; ++gy)
                        for (int gx = 0; gx < g.width; ++gx)
                            // A later glyph covers an earlier one where it shows at all.
                            if (const int cover = g.coverage[gy * g.width + gx]; (cover * 15 + 127) / 255 > 0)
                                coverage[static_cast<std::size_t>(t.y * factor + g.top + gy) * width + cell_x * factor +
                                         g.left + gx] = cover;
                    cell_x += g.advance;
                }
            }
            int checked = 0;
            for (std::size_t i = 0; i < coverage.size(); ++i) {
                const int c = coverage[i];
                const auto expect = [&](int from, int to, int shift) {
                    const double exact = from + (to - from) * c / 255.0;
                    EXPECT_LE(std::abs(channel(out[i], shift) - exact), std::abs(to - from) / 15.0 + 0.5)
                        << "factor " << factor << ", device pixel " << i % width << "," << i / width;
                };
                expect(bg.r, fg.r, 16);
                expect(bg.g, fg.g, 8);
                expect(bg.b, fg.b, 0);
                checked += c > 0;
                if (::testing::Test::HasFailure()) break;
            }
            EXPECT_GT(checked, 5000 * factor);
        }
    FT_Done_Face(sans);
    FT_Done_FreeType(library);
}
