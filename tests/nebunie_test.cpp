// The forbidden-region game on the real screen, with the shipped region.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "drawings/drawings.h"
#include "moves/polygons.h"
#include "gfx/graphics.h"
#include "harness.h"

namespace {

// Points the global stream at a file and zeroes M, so cells set by an earlier test cannot count as
// forbidden. M is filled only later, when the region is read by the game or by a direct call to
// read_region.
void load_region_file(const std::string& path) {
    mandel.open(path.c_str());
    std::memset(M, 0, sizeof M);
}

std::string shipped_region() { return std::string(CHAOS_SOURCE_DIR) + "/data/nebunie.in"; }

// The sum is a count because a cell holds 0 or 1.
int forbidden_cells() {
    int n = 0;
    for (int x = 0; x < region_grid_size; ++x)
        for (int y = 0; y < region_grid_size; ++y) n += M[x][y];
    return n;
}

// Runs the game with the chooser's text style, starting at `start`.
Screen play(gfx::ScriptedBackend& script, point start) {
    script.press(start.x, start.y).press(1, 1);
    settextstyle(5, 0, 2);
    return play_preset("nebunie");
}

TEST(Nebunie, NoMoveLandsOnTheRegionAndTheRegionIsDrawnInBlue) {
    load_region_file(shipped_region());
    auto& script = fresh_window();
    DrawRecorder recorder;
    EXPECT_EQ(play(script, {500, 200}), Screen::start);
    const int forbidden = forbidden_cells();
    // With few or no forbidden cells the checks below would pass while testing almost nothing.
    ASSERT_GT(forbidden, 5000);
    int blue_on_region = 0;
    for (int x = region_x0; x <= region_x1; ++x)
        for (int y = region_y0; y <= region_y1; ++y) blue_on_region += M[x][y] && pixel_at(x, y) == 1;
    EXPECT_EQ(blue_on_region, forbidden);
    // The loop above shows that each forbidden cell is blue; the same total over the whole screen
    // shows that nothing else is.
    EXPECT_EQ(count_colour(1, 0, 0, 999, 999), forbidden);

    // Moves 0 to 200000 make 200001 pixels, the last ones recorded; whatever was plotted before
    // the run is left out.
    const std::vector<DrawRecorder::Pixel> run(recorder.pixels.end() - 200001, recorder.pixels.end());
    for (const auto& p : run) ASSERT_FALSE(M[p.x][p.y]) << p.x << "," << p.y;
    const auto used = recover_vertices({500, 200}, run, square.vertices, 0, 4);
    EXPECT_EQ(std::count(used.begin(), used.end(), -1), 0);
    EXPECT_EQ(recorder.last_text_at(100, 50), "i = 200000");
}

TEST(Nebunie, TheRegionIsDrawnToTheEdgesOfItsWindow) {
    // Only the four corner cells of the window the file covers.
    std::string values;
    // The values go column by column with y running fastest, 201 x 301 = 60501 of them, four being
    // 1.
    for (int x = 370; x <= 570; ++x)
        for (int y = 360; y <= 660; ++y) values += (x == 370 || x == 570) && (y == 360 || y == 660) ? "1 " : "0 ";
    const std::string path = unique_dir("nebunie") + "/corners.in";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading.
    std::ofstream(path) << values;
    load_region_file(path);
    auto& script = fresh_window();
    EXPECT_EQ(play(script, {500, 200}), Screen::start);
    for (const auto& [x, y] : {std::pair{370, 360}, {570, 360}, {370, 660}, {570, 660}})
        EXPECT_EQ(pixel_at(x, y), 1) << x << "," << y;
    EXPECT_EQ(count_colour(1, 0, 0, 999, 999), 4);
}

TEST(Nebunie, LaterVisitsReadNothingAndRedrawTheSameRegion) {
    load_region_file(shipped_region());
    auto& script = fresh_window();
    play(script, {500, 200});
    // sizeof M serves as the number of cells, which holds only while a cell takes one byte.
    const std::vector<bool> first(&M[0][0], &M[0][0] + sizeof M);
    const int blue = count_colour(1, 0, 0, 999, 999);
    play(script, {500, 200});
    EXPECT_TRUE(first == std::vector<bool>(&M[0][0], &M[0][0] + sizeof M));
    EXPECT_EQ(count_colour(1, 0, 0, 999, 999), blue);
}

TEST(Nebunie, AStartInsideTheRegionIsAllowed) {
    load_region_file(shipped_region());
    auto& script = fresh_window();
    // The region is read ahead of the game because the start has to be picked from M.
    read_region(mandel, M);
    point inside{-1, -1};
    // The candidate lies 3 right of and 40 below a forbidden cell, (403, 540) for (400, 500), and
    // must be forbidden too. The break leaves only the inner loop; the test on inside.x then ends
    // the outer one.
    for (int x = region_x0; x <= region_x1 && inside.x < 0; ++x)
        for (int y = region_y0; y <= region_y1; ++y)
            if (M[x][y]) {
                inside = {x + 3, y + 40};
                if (M[inside.x][inside.y]) break;
                inside = {-1, -1};
            }
    ASSERT_GE(inside.x, 0);
    DrawRecorder recorder;
    EXPECT_EQ(play(script, inside), Screen::start);
    const std::vector<DrawRecorder::Pixel> run(recorder.pixels.end() - 200001, recorder.pixels.end());
    EXPECT_GE(recover_vertices(inside, run, square.vertices, 0, 4)[0], 0);
    EXPECT_EQ(pixel_at(inside.x, inside.y), 15) << "disc marker at the start";
}

TEST(Nebunie, WithoutARegionFileTheRunFillsTheSquare) {
    // No such file exists, so M stays all zero and no move is forbidden.
    load_region_file(CHAOS_SOURCE_DIR "/tests/no-such-region.in");
    auto& script = fresh_window();
    play(script, {500, 500});
    EXPECT_EQ(count_colour(1, 0, 0, 999, 999), 0);
    // A hundred boxes, 68 pixels apart, cover the square from 160 to 832; one sparse box is enough
    // to fail.
    for (int cx = 0; cx < 10; ++cx)
        for (int cy = 0; cy < 10; ++cy)
            ASSERT_GT(count_colour(8, 160 + cx * 68, 160 + cy * 68, 160 + cx * 68 + 60, 160 + cy * 68 + 60), 100)
                << cx << "," << cy;
}

// A jump is drawn again while it lands in the region: the moves are a loop
// of rand() % 4 over the corners until one lands outside, from a start
// whose first two draws land inside, under a region filling its window.
// (From any point at most one corner's jump lands in the window, 200 by
// 300 pixels, the jumps to two corners being 350 apart: a draw lands in it
// a quarter of the time at most, a move takes 4/3 draws at most on the
// whole, within the region's two tries a move.)
TEST(Nebunie, AJumpIsDrawnAgainUntilItLandsOutside) {
    std::string values;
    for (int x = 370; x <= 570; ++x)
        for (int y = 360; y <= 660; ++y) values += "1 ";
    const std::string path = unique_dir("nebunie") + "/whole.in";
    std::ofstream(path) << values;
    const point start{800, 800};  // halfway to A lands in the region
    unsigned seed = 1;
    for (;; ++seed) {
        std::srand(seed);
        if (std::rand() % 4 == 0 && std::rand() % 4 == 0) break;
    }
    load_region_file(path);
    auto& script = fresh_window();
    DrawRecorder recorder;
    script.press(start.x, start.y).press(1, 1);
    std::srand(seed);
    play_preset("nebunie");
    const std::vector<DrawRecorder::Pixel> run(recorder.pixels.end() - 200001, recorder.pixels.end());
    std::srand(seed);
    point current = start;
    for (std::size_t i = 0; i < run.size(); ++i) {
        point next;
        do next = halfway(current, square.vertices[std::rand() % 4]);
        while (M[next.x][next.y]);
        current = next;
        ASSERT_EQ((point{run[i].x, run[i].y}), current) << "move " << i;
    }
}

TEST(Nebunie, TextsUseTheStyleTheChooserLeftBehind) {
    load_region_file(shipped_region());
    auto& script = fresh_window();
    settextstyle(5, 0, 2);
    const int script_width = textwidth("Choose starting point");
    int width_during_game = 0;
    // Queued before play adds its presses, so the width is taken before the starting point is
    // chosen.
    script.then([&] { width_during_game = textwidth("Choose starting point"); });
    DrawRecorder recorder;
    play(script, {500, 200});
    EXPECT_EQ(width_during_game, script_width);
    EXPECT_EQ(recorder.last_text_at(370, 900), "Choose starting point");
    EXPECT_EQ(recorder.last_text_at(115, 115), "A");
    // A different style has to give a different width, or the equality above would prove nothing
    // about the style.
    settextstyle(3, 0, 3);
    const int after = textwidth("Choose starting point");
    EXPECT_NE(after, script_width);
}

}  // namespace
