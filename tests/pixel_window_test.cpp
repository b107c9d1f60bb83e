// What every window backend is given: the whole picture at first, after a
// loss, a resize or a new background, and else only what changed, composed
// exactly as the page shows it; text kept fine at the window's factor.
#include <gtest/gtest.h>

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/picture.h"
#include "harness.h"

namespace {

bool whole(const gfx::Rect& r, gfx::PixelSize size) {
    return r.x0 == 0 && r.y0 == 0 && r.x1 == size.width - 1 && r.y1 == size.height - 1;
}

// The window's pixels against the visible page composed by hand.
bool shows_the_page(const gfx::DummyWindow& window) {
    const gfx::Page& page = gfx::page(getvisualpage());
    std::vector<std::uint32_t> expected(page.pixels.size());
    gfx::compose(page, {0, 0, page.width - 1, page.height - 1}, expected.data(), page.width);
    return window.staged_pixels() == expected;
}

}  // namespace

TEST(PixelWindow, DrawsAllWhenItMustAndElseWhatChanged) {
    const gfx::PixelSize size{1000, 1000};
    gfx::DummyWindow& window = dummy_window(size);
    setbkcolor(3);
    cleardevice();
    delay(20);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_TRUE(whole(window.shown.back(), size)) << "the first frame";

    putpixel(10, 20, 4);
    delay(20);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown.back().x0, 10);
    EXPECT_EQ(window.shown.back().y1, 20);
    EXPECT_TRUE(shows_the_page(window));

    delay(20);
    EXPECT_EQ(window.shown.size(), 2u) << "nothing changed, nothing shown";

    window.pixels_lost();
    delay(20);
    EXPECT_TRUE(whole(window.shown.back(), size)) << "after a loss";

    setbkcolor(5);  // the bands around the picture take it at once
    putpixel(1, 1, 4);
    delay(20);
    EXPECT_TRUE(whole(window.shown.back(), size)) << "a new background";
    EXPECT_TRUE(shows_the_page(window));
}

TEST(PixelWindow, AResizeDrawsAllAndKeepsTextFineAtTheNewFactor) {
    gfx::DummyWindow& window = dummy_window({1000, 1000});
    cleardevice();
    delay(20);
    EXPECT_TRUE(gfx::page(0).fine.empty());
    window.resize({2000, 2000});
    putpixel(1, 1, 4);
    delay(20);
    EXPECT_TRUE(whole(window.shown.back(), {2000, 2000}));
    ASSERT_EQ(gfx::page(0).fine.size(), 1u);
    EXPECT_EQ(gfx::page(0).fine[0].factor, 2);
}

// A window of no pixels (minimised, say) is given nothing to draw.
TEST(PixelWindow, AWindowOfNoPixelsIsGivenNothingAndOneOfOnePixelIsDrawn) {
    const struct {
        gfx::PixelSize size;
        bool drawn;
    } cases[] = {{{0, 0}, false}, {{0, 1000}, false}, {{1000, 0}, false}, {{1, 1}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        gfx::DummyWindow& window = dummy_window(c.size);
        cleardevice();
        putpixel(1, 1, 4);
        delay(20);
        EXPECT_EQ(window.shown.empty(), !c.drawn);
    }
}

// A change of the whole page is drawn for a frame's composing time, the
// rest of it in the next frames, which the window asks for: whole after a
// few, exactly as drawn at once, at a size drawn as it is and a scaled one.
TEST(PixelWindow, ALargeChangeIsShownWholeAfterAFewFrames) {
    for (const int side : {1000, 1170}) {
        SCOPED_TRACE(side);
        gfx::DummyWindow& window = dummy_window({side, side});
        setbkcolor(3);
        cleardevice();
        delay(20);
        setcolor(8);
        fillellipse(500, 500, 499, 499);
        gfx::Changes all;
        all.reset(1000);
        all.add(gfx::Rect{0, 0, 999, 999});
        const gfx::Changes none = [] {
            gfx::Changes c;
            c.reset(1000);
            return c;
        }();
        window.ms_per_clock_read = 1;  // a band a millisecond: compose_ms of them a frame
        const std::size_t before = window.shown.size();
        int width = 0, height = 0;
        std::vector<std::uint32_t> whole;
        ASSERT_TRUE(window.shown_picture(width, height, whole));
        window.present(gfx::page(0), all, 3, {});
        EXPECT_FALSE(window.staged_pixels() == whole) << "the first frame shows it all";
        EXPECT_LT(window.shown.back().y1, side - 1) << "the first frame shows its top";
        // Drawn meanwhile in rows still owed, then in rows shown: each shown as it is now.
        setcolor(4);
        for (const int y : {800, 100}) {
            fillellipse(500, y, 10, 10);
            gfx::Changes drawn;
            drawn.reset(1000);
            drawn.add(gfx::Rect{490, y - 10, 510, y + 10});
            window.present(gfx::page(0), drawn, 3, {});
        }
        for (int frames = 3; frames < 10 && window.needs_redraw(); ++frames) window.present(gfx::page(0), none, 3, {});
        window.ms_per_clock_read = 0;
        // compose_ms bands of the ellipse's rows, then the rest of them with
        // the disc below, then the disc above.
        static_assert(gfx::PixelWindow::compose_ms * gfx::WindowPicture::band_rows >= 500);
        EXPECT_EQ(window.shown.size() - before, 3u);
        EXPECT_FALSE(window.needs_redraw());
        ASSERT_TRUE(window.shown_picture(width, height, whole));
        EXPECT_TRUE(window.staged_pixels() == whole);
        EXPECT_EQ(window.shown[before + 1].y1, side - 1) << "the second frame shows the bottom";

        // Changes of all of it at every frame leave no row undrawn for more
        // than the frames all of it takes: each frame goes on where the last
        // ended. Here the bottom row is drawn anew in a colour a frame.
        window.ms_per_clock_read = 1;
        for (const int colour : {4, 5, 6}) {
            for (int x = 0; x < 1000; ++x) putpixel(x, 999, colour);
            window.present(gfx::page(0), all, 3, {});
            if (colour == 4) {
                EXPECT_EQ(window.shown.back().y0, 0) << "a change after all was shown, from its top";
            }
        }
        window.ms_per_clock_read = 0;
        // The first frame draws the top half, the second on from there to
        // the bottom, the third from the top again.
        EXPECT_EQ(window.staged_pixels()[static_cast<std::size_t>(side) * side - 1], gfx::rgb(5))
            << "the bottom row, as drawn for the second frame";
        while (window.needs_redraw()) window.present(gfx::page(0), none, 3, {});

        // A change of one row, and one of one column, shown at once.
        for (const gfx::Rect line : {gfx::Rect{0, 700, 999, 700}, gfx::Rect{300, 0, 300, 999}}) {
            for (int y = line.y0; y <= line.y1; ++y)
                for (int x = line.x0; x <= line.x1; ++x) putpixel(x, y, 6);
            gfx::Changes drawn;
            drawn.reset(1000);
            drawn.add(line);
            window.present(gfx::page(0), drawn, 3, {});
            ASSERT_TRUE(window.shown_picture(width, height, whole));
            EXPECT_TRUE(window.staged_pixels() == whole) << line.x0 << "," << line.y0;
        }

        // So is all of it when all must be drawn (a new size): its top and
        // the bands round it first.
        window.resize({side, side + 100});
        window.ms_per_clock_read = 1;
        window.present(gfx::page(0), none, 3, {});
        const std::vector<std::uint32_t> first = window.staged_pixels();
        EXPECT_EQ(first[0], gfx::rgb(3)) << "a band";
        for (int frames = 1; frames < 10 && window.needs_redraw(); ++frames) window.present(gfx::page(0), none, 3, {});
        window.ms_per_clock_read = 0;
        ASSERT_TRUE(window.shown_picture(width, height, whole));
        EXPECT_FALSE(first == whole);
        EXPECT_TRUE(window.staged_pixels() == whole);
    }
}

// Ctrl+S saves what the window shows once every change is shown whole.
TEST(PixelWindow, ASaveShowsAllOfAChangeFirst) {
    static gfx::DummyWindow* window = nullptr;
    static bool saved_whole = false;
    window = &dummy_window({1170, 1170});
    setbkcolor(3);
    cleardevice();
    delay(20);
    setcolor(8);
    fillellipse(500, 500, 499, 499);
    window->ms_per_clock_read = 1;  // a band a millisecond: a few frames for all of it
    gfx::set_save_handler([] {
        int width = 0, height = 0;
        std::vector<std::uint32_t> whole;
        saved_whole = window->shown_picture(width, height, whole) && window->staged_pixels() == whole;
    });
    gfx::save_picture();
    gfx::set_save_handler(nullptr);
    window->ms_per_clock_read = 0;
    EXPECT_TRUE(saved_whole);
}

// Each pixel is written in the channel layout the platform asks for.
TEST(PixelWindow, PixelsComeInThePlatformsLayout) {
    const gfx::PixelLayout canvas_bytes{0, 8, 16, 0xFF000000u};  // red first, opaque
    gfx::DummyWindow& window = dummy_window({1000, 1000});
    window.layout = canvas_bytes;
    setbkcolor(3);
    cleardevice();
    putpixel(10, 20, 4);
    delay(20);
    EXPECT_EQ(window.staged_pixels()[20 * 1000 + 10], canvas_bytes.pack(gfx::rgb(4)));
    EXPECT_EQ(window.staged_pixels()[0], canvas_bytes.pack(gfx::rgb(3)));
}

TEST(PixelWindow, TextIsFineFromTheFirstFrameOfADenseWindow) {
    dummy_window({3000, 3000});
    ASSERT_EQ(gfx::page(0).fine.size(), 1u);
    EXPECT_EQ(gfx::page(0).fine[0].factor, 3);
}

#if GTEST_HAS_DEATH_TEST  // a process of its own, not to be had in WebAssembly
TEST(PixelWindow, ACloseEndsTheProgramWithStatus0) {
    const auto open_and_close = [] {
        dummy_window({1000, 1000}).closing = true;
        delay(20);
    };
    EXPECT_EXIT(open_and_close(), testing::ExitedWithCode(0), "");
}
#endif

// A paused run's marks at any window size: what the page held put back
// where it was, the jump's line at least three page pixels wide (and two
// window pixels), its rings, the log's box; and what Ctrl+S saves is what
// the window shows, marks and all.
TEST(PixelWindow, AStepsMarksAreDrawnOverThePageAtEverySize) {
    for (const int side : {500, 1000, 2000}) {
        SCOPED_TRACE(side);
        gfx::DummyWindow& window = dummy_window({side, side});
        setbkcolor(3);
        cleardevice();
        delay(20);
        gfx::Overlay overlay;
        gfx::StepMarks& m = overlay.step;
        m.pixels = {{100, 100, 8}};
        m.jump = true;
        m.from_x = 200, m.from_y = 500, m.to_x = 800, m.to_y = 500, m.at_x = 500, m.at_y = 500;
        m.log = {"i = 5: A, 200,500 -> 500,500"};
        gfx::Changes all;
        all.reset(1000);
        all.add(gfx::Rect{0, 0, 999, 999});
        window.present(gfx::page(0), all, 3, overlay);
        const std::vector<std::uint32_t>& shown = window.staged_pixels();
        const double s = side / 1000.0;
        const auto at = [&](double page_x, double page_y) {
            return shown[static_cast<std::size_t>(page_y * s) * static_cast<std::size_t>(side) +
                         static_cast<std::size_t>(page_x * s)];
        };
        EXPECT_EQ(at(100.5, 100.5), gfx::rgb(8)) << "put back";
        EXPECT_EQ(at(150.5, 150.5), gfx::rgb(3));
        // Down through the line at x = 350: the marks' colour over at least
        // three page pixels' worth of window pixels.
        int across = 0;
        for (int wy = 0; wy < side; ++wy)
            across += shown[static_cast<std::size_t>(wy) * static_cast<std::size_t>(side) +
                            static_cast<std::size_t>(350 * s)] == gfx::rgb(gfx::StepMarks::colour);
        EXPECT_GE(across, std::max(2, static_cast<int>(3 * s)));
        EXPECT_LE(across, std::max(4, static_cast<int>(5 * s)));
        EXPECT_EQ(at(800.5, 500.5 - gfx::StepMarks::target_reach + 1), gfx::rgb(gfx::StepMarks::colour)) << "ring";
        EXPECT_EQ(at(800.5, 500.5 - gfx::StepMarks::target_reach - 3), gfx::rgb(3));
        EXPECT_EQ(at(gfx::StepMarks::log_right - 3, gfx::StepMarks::log_bottom - 3), gfx::rgb(15)) << "the log's box";
        int width = 0, height = 0;
        std::vector<std::uint32_t> saved;
        ASSERT_TRUE(window.shown_picture(width, height, saved));
        EXPECT_EQ(saved, shown);
    }
}
