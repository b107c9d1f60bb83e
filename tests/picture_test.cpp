// What a window shows: text edges blended, the picture scaled smoothly with
// its aspect kept, and runs building up at their pace.
#include "gfx/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "harness.h"
#include "moves/chaos_run.h"

namespace {

std::vector<std::uint32_t> composed(const gfx::Rect& r) {
    const gfx::Page& page = gfx::page(getvisualpage());
    std::vector<std::uint32_t> out(static_cast<std::size_t>(page.width) * page.height);
    gfx::compose(page, r, out.data(), page.width);
    return out;
}

TEST(Picture, TextEdgesBlendAndAPixelPlottedOverTextShowsItsColour) {
    fresh_window();
    setbkcolor(3);
    cleardevice();
    setcolor(8);
    settextstyle(5, 0, 2);
    outtextxy(100, 100, "Yo, I heard you like fractals");
    const gfx::Rect box{100, 100, 100 + textwidth("Yo, I heard you like fractals") - 1, 120};
    auto shown = composed(box);
    std::set<std::uint32_t> colours;
    int blended_ink = 0, blended_background = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const std::uint32_t c = shown[static_cast<std::size_t>(y) * 1000 + x];
            colours.insert(c);
            if (c != gfx::rgb(3) && c != gfx::rgb(8)) (pixel_at(x, y) == 8 ? blended_ink : blended_background)++;
        }
    EXPECT_GT(colours.size(), 10u) << "edges shade between the two colours";
    EXPECT_GT(blended_ink, 20);
    EXPECT_GT(blended_background, 20);
    // Every shade lies between cyan and dark grey.
    for (std::uint32_t c : colours) {
        EXPECT_LE(c >> 16 & 255, 47u);
        EXPECT_GE(c >> 8 & 255, 79u);
    }
    // Plotted over the text, a pixel shows exactly its colour.
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) putpixel(x, y, (x + y) % 16);
    shown = composed(box);
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
            ASSERT_EQ(shown[static_cast<std::size_t>(y) * 1000 + x], gfx::rgb((x + y) % 16)) << x << "," << y;
    // Cleared, nothing of the text stays in the picture.
    cleardevice();
    shown = composed(box);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), gfx::rgb(3)), static_cast<long>(box.x1 - box.x0 + 1) * 21);
}

TEST(Picture, FitKeepsTheAspectAndCentres) {
    const struct {
        int w, h;
        gfx::Viewport expected;
    } cases[] = {
        {1000, 1000, {0, 0, 1000, 1000}},
        {1280, 1024, {128, 0, 1024, 1024}},
        {600, 800, {0, 100, 600, 600}},
        {601, 600, {0, 0, 600, 600}},
    };
    for (const auto& c : cases) EXPECT_EQ(gfx::fit(1000, 1000, c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Picture, ScalingAveragesTheAreaEachPixelCovers) {
    // A 4 x 4 picture, a black and white checkerboard of 1-pixel squares, on
    // a 2 x 2 window: each output pixel is the average grey.
    std::vector<std::uint32_t> picture(16);
    for (int i = 0; i < 16; ++i) picture[i] = ((i / 4 + i % 4) % 2) ? 0xFFFFFF : 0;
    gfx::Scaler scaler;
    scaler.configure(4, 4, gfx::fit(4, 4, 2, 2));
    std::vector<std::uint32_t> window(4, 0x123456);
    const gfx::Rect written = scaler.scale(picture.data(), 4, {0, 0, 3, 3}, window.data(), 2);
    EXPECT_EQ(written.x0, 0);
    EXPECT_EQ(written.x1, 1);
    for (std::uint32_t c : window) EXPECT_EQ(c, 0x808080u);

    // Three pixels onto two: the middle one shared half and half, none dropped.
    std::vector<std::uint32_t> row = {0xFF0000, 0x00FF00, 0x0000FF};
    scaler.configure(3, 1, {0, 0, 2, 1});
    std::vector<std::uint32_t> out(2, 0);
    scaler.scale(row.data(), 3, {0, 0, 2, 0}, out.data(), 2);
    EXPECT_EQ(out[0], 0xAA5500u);
    EXPECT_EQ(out[1], 0x0055AAu);

    // A change in one corner rewrites only the output pixels it reaches.
    scaler.configure(4, 4, gfx::fit(4, 4, 2, 2));
    std::fill(window.begin(), window.end(), 0x123456);
    const gfx::Rect corner = scaler.scale(picture.data(), 4, {3, 3, 3, 3}, window.data(), 2);
    EXPECT_EQ(corner.x0, 1);
    EXPECT_EQ(corner.y0, 1);
    EXPECT_EQ(window[0], 0x123456u);
    EXPECT_EQ(window[3], 0x808080u);
}

// Any size onto any other, up or down, against the area average worked out
// in floating point: within one step of each channel, in every output pixel,
// and a change rewrites exactly the output pixels whose spans reach into it.
TEST(Picture, ScalingMatchesTheExactAreaAverage) {
    const struct {
        int from_w, from_h, to_w, to_h;
    } sizes[] = {{20, 15, 13, 10},
                 {30, 15, 13, 10},
                 {30, 4, 13, 10},
                 {15, 10, 23, 16},
                 {7, 7, 7, 7},
                 {30, 4, 11, 9},
                 {9, 21, 4, 29},
                 // Sizes whose last span ends a rounding error past the input's end.
                 {21, 25, 19, 11},
                 {7, 14, 25, 25}};
    std::uint32_t seed = 99;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8 & 0xFFFFFF;
    };
    gfx::Scaler scaler;
    for (const auto& z : sizes) {
        SCOPED_TRACE(testing::Message() << z.from_w << "x" << z.from_h << " onto " << z.to_w << "x" << z.to_h);
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(z.from_w) * z.from_h);
        for (auto& p : picture) p = next();
        scaler.configure(z.from_w, z.from_h, {0, 0, z.to_w, z.to_h});  // one scaler for all, reconfigured
        std::vector<std::uint32_t> window(static_cast<std::size_t>(z.to_w) * z.to_h, 0);
        const gfx::Rect all =
            scaler.scale(picture.data(), z.from_w, {0, 0, z.from_w - 1, z.from_h - 1}, window.data(), z.to_w);
        EXPECT_EQ(all.x0, 0);
        EXPECT_EQ(all.y0, 0);
        EXPECT_EQ(all.x1, z.to_w - 1);
        EXPECT_EQ(all.y1, z.to_h - 1);
        const double sx = static_cast<double>(z.from_w) / z.to_w, sy = static_cast<double>(z.from_h) / z.to_h;
        const auto overlap = [](double a0, double a1, int i) {
            return std::max(0.0, std::min(a1, i + 1.0) - std::max(a0, 1.0 * i));
        };
        for (int oy = 0; oy < z.to_h; ++oy)
            for (int ox = 0; ox < z.to_w; ++ox)
                for (const int shift : {16, 8, 0}) {
                    double sum = 0;
                    for (int y = 0; y < z.from_h; ++y)
                        for (int x = 0; x < z.from_w; ++x) {
                            const double w = overlap(ox * sx, (ox + 1) * sx, x) * overlap(oy * sy, (oy + 1) * sy, y);
                            sum += w * (picture[static_cast<std::size_t>(y) * z.from_w + x] >> shift & 255);
                        }
                    const int got = static_cast<int>(window[static_cast<std::size_t>(oy) * z.to_w + ox] >> shift & 255);
                    ASSERT_NEAR(got, sum / (sx * sy), 1.01) << "at " << ox << "," << oy;
                }
        // One input pixel changed: the output pixels that cover it, no others.
        const int cx = z.from_w / 2, cy = z.from_h / 3;
        std::vector<std::uint32_t> marked(window.size(), 0xABCDEF);
        const gfx::Rect part = scaler.scale(picture.data(), z.from_w, {cx, cy, cx, cy}, marked.data(), z.to_w);
        for (int oy = 0; oy < z.to_h; ++oy)
            for (int ox = 0; ox < z.to_w; ++ox) {
                const bool reaches = overlap(ox * sx, (ox + 1) * sx, cx) > 0 && overlap(oy * sy, (oy + 1) * sy, cy) > 0;
                EXPECT_EQ(part.contains(ox, oy), reaches) << "at " << ox << "," << oy;
                EXPECT_EQ(marked[static_cast<std::size_t>(oy) * z.to_w + ox] != 0xABCDEFu, reaches)
                    << "at " << ox << "," << oy;
            }
    }
}

TEST(Picture, BandsTakeTheGivenColourAndLeaveTheViewport) {
    std::vector<std::uint32_t> window(6 * 4, 7);
    gfx::fill_bands(window.data(), 6, 6, 4, gfx::fit(2, 2, 6, 4), 9);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(window[y * 6 + x], (x >= 1 && x < 5) ? 7u : 9u) << x << "," << y;
}

// A run shown in a window: one frame per 800 moves at 50,000 moves a second,
// each frame showing the moves so far and their counter.
TEST(Pacing, ARunBuildsUpAtItsPaceFrameByFrame) {
    auto& script = fresh_window();
    script.paced_runs = true;
    script.press(500, 500).press(1, 1);
    const gfx::Rect counter = text_box({3, 3}, 100, 50, "i = 100000");
    std::vector<std::string> counters_shown;
    std::vector<int> fractal_pixels;
    bool counting = false;
    script.on_present = [&](const gfx::Page& page) {
        if (!counting) return;
        int dark = 0;
        for (int y = 160; y < 840; y += 2)
            for (int x = 160; x < 840; ++x) dark += page.at(x, y) == 8;
        fractal_pixels.push_back(dark);
        // The counter as shown, matched against every value a frame can hold.
        const int frame = static_cast<int>(fractal_pixels.size());
        const std::string expected = "i = " + std::to_string(frame * 800 - 1);
        std::vector<std::uint8_t> shown;
        for (int y = counter.y0; y <= counter.y1; ++y)
            for (int x = counter.x0; x <= counter.x1; ++x) shown.push_back(page.at(x, y));
        counters_shown.push_back(shown == text_alone(counter, {3, 3}, 100, 50, expected) ? expected : "?");
    };
    DrawRecorder recorder;
    recorder.before_pixel = [&](const DrawRecorder::Pixel&) { counting = true; };
    const auto started = script.now_ms();
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    const auto took = script.now_ms() - started;
    EXPECT_GE(took, 2000u + run_keys_after_end_ms);
    EXPECT_LE(took, 2100u + run_keys_after_end_ms);
    ASSERT_GE(counters_shown.size(), 125u);
    for (std::size_t i = 0; i < 125; ++i) EXPECT_EQ(counters_shown[i], "i = " + std::to_string((i + 1) * 800 - 1));
    EXPECT_TRUE(std::is_sorted(fractal_pixels.begin(), fractal_pixels.end()));
    EXPECT_LT(fractal_pixels[10] * 4, fractal_pixels[124]) << "the picture fills in over the frames";
}

TEST(Pacing, APressDuringTheBuildUpMakesTheRestGoAtOnce) {
    auto& script = fresh_window();
    script.paced_runs = true;
    script.press_waiting_at_ms = 500;
    script.press(500, 500).press(1, 1);
    DrawRecorder recorder;
    recorder.keep_pixels = false;
    std::uint64_t first_move_ms = 0;
    recorder.before_pixel = [&](const DrawRecorder::Pixel&) {
        if (recorder.pixel_count == 1) first_move_ms = script.now_ms();
    };
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    EXPECT_EQ(recorder.pixel_count, 100001u);
    EXPECT_LE(first_move_ms, 500u);
    EXPECT_LE(script.now_ms(), 520u) << "the moves after the press waited";
    const auto frames_after_press =
        std::count_if(script.present_times.begin(), script.present_times.end(), [](auto t) { return t >= 500; });
    EXPECT_LE(frames_after_press, 2) << "frames kept coming after the press";
}

}  // namespace
