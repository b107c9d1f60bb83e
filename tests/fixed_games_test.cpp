// The restricted games on the square and the pentagon, on the real screens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "drawings/drawings.h"
#include "moves/polygons.h"
#include "gfx/graphics.h"
#include "harness.h"

namespace {

// One restricted game and what a correct run of it looks like. The tests loop over these rows and
// read their expected values from them, so a new game needs only a new row.
struct Game {
    const char* name;  // the drawing, which is its preset
    const Polygon* polygon;
    int moves;
    // The one vertex the first move may not use. It is a value of its own because there is no
    // earlier move to hand to the rule.
    int first_forbidden;
    bool (*allowed)(int last, int next);  // the rule between consecutive moves
    // Multiplied by the number of vertices, this gives how many different pairs of consecutive
    // moves a full run must show.
    int allowed_after_each;               // how many vertices the rule leaves
};

// The corners as the layout gives them, apart from the program's own table:
// every move must head for one of these.
const point square_corners[] = {{150, 150}, {850, 150}, {850, 850}, {150, 850}};
// The order matters as much as the places: recovered moves are indices into this array, and the
// rules do arithmetic on them. From (500, 100) the corners run down the left side and back up the
// right.
const point pentagon_corners[] = {{500, 100}, {120, 376}, {265, 824}, {735, 824}, {880, 376}};
// Compares addresses, so any polygon other than the square gets the pentagon's corners.
const point* corners(const Polygon* p) { return p == &square ? square_corners : pentagon_corners; }

// Two tests take rows by their place here. In the rules d is the last vertex and e the next, and
// the remainder wraps round the polygon: in square_2 a move to 0 rules out (0 + 3) % 4 = 3, and in
// pentagon_2 it rules out 1 and 4, leaving 0, 2 and 3.
const Game games[] = {
    {"square_1", &square, 100001, 0, [](int d, int e) { return e != d; }, 3},
    {"square_2", &square, 100001, 3, [](int d, int e) { return e != (d + 3) % 4; }, 3},
    {"square_3", &square, 100001, 3, [](int d, int e) { return e != (d + 2) % 4; }, 3},
    {"pentagon_1", &pentagon, 150001, 0, [](int d, int e) { return e != d; }, 4},
    {"pentagon_2", &pentagon, 100001, 0, [](int d, int e) { return e != (d + 1) % 5 && e != (d + 4) % 5; },
     3},
};

TEST(FixedGames, RulesHoldOverWholeRuns) {
    for (const Game& g : games) {
        SCOPED_TRACE(g.name);
        auto& script = fresh_window();
        // The first press is the starting point, the second ends the wait after the last move.
        script.press(500, 500).press(20, 20);
        DrawRecorder recorder;
        EXPECT_EQ(play_preset(g.name), Screen::start);
        ASSERT_EQ(recorder.pixels.size(), static_cast<std::size_t>(g.moves));
        EXPECT_EQ(recorder.last_text_at(100, 50), "i = " + std::to_string(g.moves - 1));
        EXPECT_EQ(recorder.events_at_first_pixel, recorder.events_at_last_pixel) << "events processed during the moves";
        EXPECT_EQ(script.event_calls, recorder.events_at_last_pixel + 1) << "the press wait needs one poll";

        // Works back from the plotted pixels to the vertex behind each move. A pixel that no
        // vertex explains comes back as -1, which the loop below rejects.
        const auto used = recover_vertices({500, 500}, recorder.pixels, corners(g.polygon), 0, g.polygon->count);
        EXPECT_NE(used[0], g.first_forbidden);
        // A set, so repeats don't count: square_1 must end with 4 * 3 = 12 pairs and pentagon_2
        // with 5 * 3 = 15. Fewer would mean that the game is stricter than its rule.
        std::set<std::pair<int, int>> pairs;
        for (std::size_t i = 0; i < used.size(); ++i) {
            ASSERT_GE(used[i], 0) << "move " << i;
            ASSERT_EQ(recorder.pixels[i].colour, 8);
            if (i > 0) {
                ASSERT_TRUE(g.allowed(used[i - 1], used[i])) << "move " << i;
                pairs.insert({used[i - 1], used[i]});
            }
        }
        // Every transition the rule allows does occur.
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(g.polygon->count * g.allowed_after_each));
    }
}

// The first move over many runs: never the vertex forbidden before it, and
// every other vertex in turn. Each run ends at its first move.
TEST(FixedGames, TheFirstMoveFollowsItsRuleOverManyRuns) {
    // Thrown out of the drawing to end a run early, which keeps 200 runs of each game cheap. Its
    // own type lets EXPECT_THROW tell it from a real error.
    struct FirstMove {};
    for (const Game& g : games) {
        SCOPED_TRACE(g.name);
        std::set<int> firsts;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            auto& script = fresh_window();
            script.press(500, 500);
            std::srand(seed);
            DrawRecorder recorder;
            // The recorder has already stored the pixel when this hook runs, so one pixel is there
            // to examine after the throw.
            recorder.before_pixel = [](const DrawRecorder::Pixel&) { throw FirstMove{}; };
            EXPECT_THROW(play_preset(g.name), FirstMove);
            ASSERT_EQ(recorder.pixels.size(), 1u);
            const auto used = recover_vertices({500, 500}, recorder.pixels, corners(g.polygon), 0, g.polygon->count);
            ASSERT_NE(used[0], -1);
            ASSERT_NE(used[0], g.first_forbidden) << "seed " << seed;
            firsts.insert(used[0]);
        }
        // Also 4 for pentagon_2: its rule bars two vertices between moves, but only one before the
        // first.
        EXPECT_EQ(firsts.size(), static_cast<std::size_t>(g.polygon->count - 1));
    }
}

// Whether q lies inside the polygon or within 2 pixels of it (moves truncate).
bool inside_convex(const Polygon& p, point q) {
    // Counts the edges that have q more than 2 pixels to one side or the other. A point inside a
    // convex polygon is on the same side of every edge, so one count stays 0 whichever way the
    // vertices run.
    int outside_left = 0, outside_right = 0;
    for (int i = 0; i < p.count; ++i) {
        const point a = p.vertices[i], b = p.vertices[(i + 1) % p.count];
        const double cross = double(b.x - a.x) * (q.y - a.y) - double(b.y - a.y) * (q.x - a.x);
        // The cross product over the edge's length is the signed distance from the edge's line.
        // For the edge from (150, 150) to (850, 150) and q = (500, 500) it is 700 * 350 / 700 =
        // 350.
        const double distance = cross / std::hypot(b.x - a.x, b.y - a.y);
        outside_left += distance < -2;
        outside_right += distance > 2;
    }
    return outside_left == 0 || outside_right == 0;
}

TEST(FixedGames, AStartOutsideThePolygonEntersItWithinAFewMoves) {
    // square_1 and pentagon_2, one game on each polygon.
    for (const Game& g : {games[0], games[4]}) {
        SCOPED_TRACE(g.name);
        auto& script = fresh_window();
        script.press(2, 997).press(20, 20);
        DrawRecorder recorder;
        play_preset(g.name);
        // Stays at the number of pixels if no move gets inside, which then fails the limit of 10.
        std::size_t first_inside = recorder.pixels.size();
        for (std::size_t i = 0; i < recorder.pixels.size(); ++i)
            if (inside_convex(*g.polygon, {recorder.pixels[i].x, recorder.pixels[i].y})) {
                first_inside = i;
                break;
            }
        // Each move halves the distance to a corner: 148 pixels left of the square shrink to about
        // 2 in six moves.
        EXPECT_LT(first_inside, 10u);
        // Once inside, a point halfway to a corner is inside as well, since the polygon is convex.
        for (std::size_t i = first_inside + 8; i < recorder.pixels.size(); ++i)
            ASSERT_TRUE(inside_convex(*g.polygon, {recorder.pixels[i].x, recorder.pixels[i].y})) << i;
    }
}

TEST(FixedGames, ThePolygonPromptAndMarkersAreDrawn) {
    auto& script = fresh_window();
    bool prompt_shown = false;
    // The check runs while the game waits for its starting point, the only time the prompt can be
    // seen.
    script.then([&] { prompt_shown = count_colour(8, 370, 900, 700, 923) > 100; }).press(500, 500).press(1, 1);
    play_preset("square_1");
    EXPECT_TRUE(prompt_shown);
    EXPECT_EQ(count_colour(8, 350, 900, 999, 923), 0) << "prompt erased";
    EXPECT_GT(count_colour(8, 115, 115, 134, 146), 20) << "label A";
    EXPECT_EQ(pixel_at(150, 150), 15) << "disc marker at A";
    EXPECT_EQ(pixel_at(155, 150), 8);
    EXPECT_EQ(pixel_at(500, 500), 15) << "disc marker at the starting point";
    EXPECT_EQ(pixel_at(850, 500), 8) << "edge B-C";
    EXPECT_GT(count_colour(8, 100, 50, 300, 73), 50) << "counter";

    // Checked before the run: runs on the pentagon may plot on a vertex.
    int label_a = 0, marker_a = 0, marker_e = 0;
    // Goes on with the same window and script, whose earlier presses the first game has used up.
    script.then([&] {
        label_a = count_colour(8, 493, 61, 505, 84);
        marker_a = pixel_at(500, 100);
        marker_e = pixel_at(880, 376);
    });
    script.press(500, 500).press(1, 1);
    play_preset("pentagon_2");
    EXPECT_GT(label_a, 10) << "label A";
    EXPECT_EQ(marker_a, 15);
    EXPECT_EQ(marker_e, 15);
}

}  // namespace
