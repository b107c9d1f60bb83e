// Text and points on a window that shows a page pixel as 2 x 2 or 3 x 3
// device pixels: a plotted point is a sharp block with no blended
// neighbours, and the menu's texts are the fonts rendered directly at that
// factor, within one blend step (a fifteenth of the way from the cell's
// background to the text's colour) in every channel of every device pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/palette.h"
#include "gfx/picture.h"
#include "gfx/text_styles.h"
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
    // Text colour over background: any pair, the first colour numbers too.
    const struct { int fg, bg; } colours[] = {{8, 3}, {0, 1}};
    for (const int factor : {2, 3})
        for (const auto& [fg, bg] : colours) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << ", " << fg << " on " << bg);
            gfx::open_scripted_window();
            gfx::keep_fine_text(factor);
            setbkcolor(bg);
            cleardevice();
            putpixel(500, 500, fg);
            const auto out = composed(factor, {495, 495, 505, 505});
            for (int y = 495 * factor; y < 506 * factor; ++y)
                for (int x = 495 * factor; x < 506 * factor; ++x) {
                    const bool inside = x / factor == 500 && y / factor == 500;
                    ASSERT_EQ(out[static_cast<std::size_t>(y) * 1000 * factor + x], gfx::rgb(inside ? fg : bg))
                        << "at " << x << "," << y;
                }
            // Over text too, even in the colour its pixel already has there:
            // every character of two styles, every pixel of their cells.
            setcolor(fg);
            std::string all;
            for (char c = ' '; c <= '~'; ++c) all += c;
            settextstyle(3, 0, 2);
            outtextxy(0, 600, all.substr(0, 48).c_str());
            outtextxy(0, 625, all.substr(48).c_str());
            settextstyle(3, 0, 5);
            outtextxy(0, 650, "Chaos Game");
            int plotted = 0;
            for (int y = 600; y < 710; ++y)
                for (int x = 0; x < 1000; ++x) {
                    putpixel(x, y, gfx::page(0).at(x, y));
                    plotted += gfx::page(0).at(x, y) == fg;
                }
            const auto over_text = composed(factor, {0, 600, 999, 709});
            for (int y = 600 * factor; y < 710 * factor; ++y)
                for (int x = 0; x < 1000 * factor; ++x)
                    ASSERT_EQ(over_text[static_cast<std::size_t>(y) * 1000 * factor + x],
                              gfx::rgb(gfx::page(0).at(x / factor, y / factor)))
                        << "over the text at " << x << "," << y;
            EXPECT_GT(plotted, 20);
        }
}

// A page copied (the explorer's picture alone under its copies) shows its
// text exactly as the page it was copied from.
TEST(FineText, ACopiedPageShowsItsTextAsSharply) {
    for (const int factor : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "factor " << factor);
        gfx::open_scripted_window();
        gfx::keep_fine_text(factor);
        setbkcolor(3);
        cleardevice();
        setactivepage(1);
        cleardevice();
        setcolor(8);
        settextstyle(3, 0, 2);
        outtextxy(100, 100, "i = 99999");
        putpixel(300, 110, 4);
        gfx::copy_page(1, 0);
        const gfx::Rect area{90, 90, 320, 130};
        const auto copy = composed(factor, area, 0), original = composed(factor, area, 1);
        EXPECT_TRUE(copy == original);
        EXPECT_NE(std::count(original.begin(), original.end(), gfx::rgb(8)), 0) << "text to copy";
        setactivepage(0);
    }
}

// A character a larger style has no finer glyph for is its size-1 glyph,
// each pixel's weight a block of device pixels.
TEST(FineText, ACharacterWithoutAFinerGlyphIsItsGlyphInBlocks) {
    gfx::FontSet fonts;
    const gfx::Glyph* glyphs = fonts.glyphs({3, 4});
    const gfx::Rgb &fg = gfx::palette[8], &bg = gfx::palette[3];
    const auto mix = [&](int w) {
        const auto c = [&](int a, int b) { return static_cast<std::uint32_t>((a * (15 - w) + b * w + 7) / 15); };
        return c(bg.r, fg.r) << 16 | c(bg.g, fg.g) << 8 | c(bg.b, fg.b);
    };
    for (const int factor : {2, 3}) {
        gfx::open_scripted_window();
        gfx::keep_fine_text(factor);
        setbkcolor(3);
        cleardevice();
        setcolor(8);
        settextstyle(3, 0, 4);
        outtextxy(200, 300, "xyz");  // the style has finer glyphs for A-D only
        std::vector<int> weight(1000 * 1000, 0);
        int x = 200;
        for (const char* ch = "xyz"; *ch; ++ch) {
            const gfx::Glyph& g = glyphs[*ch - ' '];
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    weight[static_cast<std::size_t>(300 + g.top + gy) * 1000 + x + g.left + gx] =
                        (g.coverage[gy * g.width + gx] * 15 + 127) / 255;
            x += g.advance;
        }
        const auto out = composed(factor, {150, 250, 350, 400});
        int blended = 0;
        for (int y = 250 * factor; y <= 400 * factor; ++y)
            for (int px = 150 * factor; px <= 350 * factor; ++px) {
                const int w = weight[static_cast<std::size_t>(y / factor) * 1000 + px / factor];
                ASSERT_EQ(out[static_cast<std::size_t>(y) * 1000 * factor + px], mix(w))
                    << "factor " << factor << ", device pixel " << px << "," << y;
                blended += w > 0 && w < 15;
            }
        EXPECT_GT(blended, 20);
    }
}

// Each style's finer glyphs reach full coverage in their strokes.
TEST(FineText, EveryStyleHasFullStrokes) {
    gfx::FontSet fonts;
    for (const int factor : {2, 3})
        for (const gfx::TextStyle& style : gfx::table_styles) {
            const gfx::FineGlyph* glyphs = fonts.fine_glyphs(style, factor);
            int most = 0;
            for (int c = 0; c < gfx::glyphs_per_style; ++c)
                if (glyphs[c].coverage)
                    for (int i = 0; i < glyphs[c].width * glyphs[c].height; ++i)
                        most = std::max(most, static_cast<int>(glyphs[c].coverage[i]));
            EXPECT_EQ(most, 15) << "style " << style.font << ", " << style.size << " at factor " << factor;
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
            setbkcolor(3);
            setactivepage(where.page);
            if (!where.used_before) {
                // A page first used now is its background all over, finer text too.
                const auto fresh = composed(factor, {0, 0, 999, 999}, where.page);
                ASSERT_EQ(std::count(fresh.begin(), fresh.end(), gfx::rgb(3)),
                          static_cast<std::ptrdiff_t>(fresh.size()));
            } else {
                cleardevice();
            }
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
                // No coverage at all: exactly the background, not a step of the text.
                if (c == 0) {
                    ASSERT_EQ(out[i], gfx::rgb(3))
                        << "factor " << factor << ", device pixel " << i % width << "," << i / width;
                    continue;
                }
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

// Every character of every style, at each finer factor, is its finer glyph
// (or its size-1 glyph in blocks) clipped to its text's box, and a text
// hanging off the page is clipped to the page: the box's weights are cleared,
// ink on its first and last device rows and columns is kept, and ink beyond
// them is not.
TEST(FineText, EveryCharacterIsItsGlyphClippedToItsBox) {
    constexpr int per_text = 16;
    gfx::FontSet fonts;
    bool edge_inked[4] = {};  // left, top, right, bottom, by some glyph
    for (const int factor : {2, 3})
        for (const gfx::TextStyle& style : gfx::table_styles) {
            SCOPED_TRACE(testing::Message() << "style " << style.font << ", " << style.size << " at " << factor);
            gfx::open_scripted_window();
            gfx::keep_fine_text(factor);
            setbkcolor(3);
            cleardevice();
            setcolor(8);
            settextstyle(style.font, 0, style.size);
            const gfx::Glyph* glyphs = fonts.glyphs(style);
            const gfx::FineGlyph* fine = fonts.fine_glyphs(style, factor);
            const int side = 1000 * factor, height = textheight("M");
            std::vector<int> expected(static_cast<std::size_t>(side) * side, 0);
            const auto draw = [&](int x, int y, const std::string& text) {
                outtextxy(x, y, text.c_str());
                const int x0 = std::max(x, 0) * factor, y0 = std::max(y, 0) * factor,
                          x1 = std::min(x + textwidth(text.c_str()), 1000) * factor - 1,
                          y1 = std::min(y + height, 1000) * factor - 1;
                const auto ink = [&](int dx, int dy, int weight) {
                    if (dx < x0 || dy < y0 || dx > x1 || dy > y1) return;
                    expected[static_cast<std::size_t>(dy) * side + dx] = weight;
                    edge_inked[0] |= dx == x0;
                    edge_inked[1] |= dy == y0;
                    edge_inked[2] |= dx == x1;
                    edge_inked[3] |= dy == y1;
                };
                int cell_x = x;
                for (const char ch : text) {
                    const int index = gfx::glyph_index(static_cast<unsigned char>(ch));
                    const gfx::Glyph& g = glyphs[index];
                    const gfx::FineGlyph& f = fine[index];
                    // A later glyph covers an earlier one wherever its coverage is not 0,
                    // as at size 1, even where that rounds to no weight.
                    if (f.coverage) {
                        for (int gy = 0; gy < f.height; ++gy)
                            for (int gx = 0; gx < f.width; ++gx)
                                if (const int cover = f.coverage[gy * f.width + gx])
                                    ink(cell_x * factor + f.left + gx, y * factor + f.top + gy, cover);
                    } else {
                        for (int gy = 0; gy < g.height * factor; ++gy)
                            for (int gx = 0; gx < g.width * factor; ++gx)
                                if (const int cover = g.coverage[gy / factor * g.width + gx / factor])
                                    ink((cell_x + g.left) * factor + gx, (y + g.top) * factor + gy,
                                        (cover * 15 + 127) / 255);
                    }
                    cell_x += g.advance;
                }
            };
            // Two columns of texts, their boxes apart.
            for (int first = gfx::first_glyph, n = 0; first <= gfx::last_glyph; first += per_text, ++n) {
                std::string text;
                for (int c = first; c < first + per_text && c <= gfx::last_glyph; ++c) text += static_cast<char>(c);
                const int y = 100 + n / 2 * (height + 8);
                ASSERT_LE(y + height, 300);
                draw(10 + n % 2 * 500, y, text);
            }
            // Off each side of the page by part of a character.
            const std::string tall = "Wjg|Q@";
            const int width = textwidth(tall.c_str());
            draw(-9, 400, tall);
            draw(1009 - width, 400, tall);
            draw(450, -height / 2, tall);
            draw(450, 1000 - height / 2, tall);
            const gfx::Page& page = gfx::page(0);
            const auto at = std::find_if(page.fine.begin(), page.fine.end(),
                                         [factor](const gfx::FineText& f) { return f.factor == factor; });
            ASSERT_NE(at, page.fine.end());
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(at->weights[i], expected[i]) << "device pixel " << i % side << "," << i / side;
        }
    // Glyphs ink each edge of some box, so that clipping there is seen.
    for (const bool inked : edge_inked) EXPECT_TRUE(inked);
}
