// The drawings on user-placed points: three labelled points, or N typed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "harness.h"

namespace {

// Consecutive distinct texts drawn at (x, y), blank strings left out.
std::vector<std::string> texts_at(const DrawRecorder& r, int x, int y) {
    std::vector<std::string> out;
    for (const auto& t : r.texts) {
        if (t.x != x || t.y != y || t.text.find_first_not_of(' ') == std::string::npos) continue;
        // Compared with the last kept text, not the last drawn one: "7_", blanks, "7_" counts
        // once, while "__" is kept again when it returns after a refusal.
        if (out.empty() || out.back() != t.text) out.push_back(t.text);
    }
    return out;
}

// The pixels of the run: the last 100,001 (markers come before them).
std::vector<DrawRecorder::Pixel> run_pixels(const DrawRecorder& r) {
    constexpr std::size_t moves = 100001;
    // A recording shorter than a run is returned whole; without the min the range would start
    // before pixels.begin().
    return {r.pixels.end() - static_cast<std::ptrdiff_t>(std::min(moves, r.pixels.size())), r.pixels.end()};
}

void place(gfx::ScriptedBackend& script, const std::vector<point>& points) {
    for (const point& p : points) script.press(p.x, p.y);
}

// Tests take the first N in this order, so vertex k of a drawing is entry k - 1. All ten differ,
// which lets a pixel be traced to one vertex.
const std::vector<point> ten_points = {{500, 100}, {800, 200}, {900, 500}, {800, 800}, {500, 900},
                                       {200, 800}, {100, 500}, {200, 200}, {350, 120}, {650, 120}};

TEST(NumberEntry, Table) {
    // Together the rows pin the accepted range at 4 to 10: 3 and 11 are refused, 4 and 10 go
    // through. "12", Enter, "5", Enter shows "__", "1_", "12", an empty "__" again after the
    // refusal, then "5_".
    const struct {
        const char* keys;
        std::vector<std::string> fields;
        const char* message;
        int accepted;
    } cases[] = {
        {"7\r", {"__", "7_"}, nullptr, 7},
        {"105\r", {"__", "1_", "10"}, nullptr, 10},
        {"12\r5\r", {"__", "1_", "12", "__", "5_"}, "Too large!", 5},
        {"\r4\r", {"__", "4_"}, "Too low!", 4},
        {"04\r", {"__", "0_", "04"}, nullptr, 4},
        {"12\b\r6\r", {"__", "1_", "12", "1_", "__", "6_"}, "Too low!", 6},
        {"\b7\r", {"__", "7_"}, nullptr, 7},
        {"a7x\r", {"__", "7_"}, nullptr, 7},
        {"3\r4\r", {"__", "3_", "__", "4_"}, "Too low!", 4},
        {"11\r9\r", {"__", "1_", "11", "__", "9_"}, "Too large!", 9},
        {"7\b\r8\r", {"__", "7_", "__", "8_"}, "Too low!", 8},
        {"9\b\b\b5\r", {"__", "9_", "__", "5_"}, nullptr, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto& script = fresh_window();
        script.type(c.keys).idle(12);  // the entry polls more than once per key
        // Exactly the accepted number of points, then the start and the press that leaves. A
        // screen asking for one more would run the script dry and throw ScriptEnded; one asking
        // for fewer would leave a step over.
        place(script, std::vector<point>(ten_points.begin(), ten_points.begin() + c.accepted));
        script.press(500, 500).press(1, 1);
        DrawRecorder recorder;
        // After every redraw the field looks as it does drawn alone: no
        // earlier, wider text shows beside it.
        const gfx::Rect field{480, 600, 519, 623};
        recorder.after_text = [&](const DrawRecorder::Text& t) {
            if (t.x == 480 && t.y == 600 && t.text.size() == 2) {
                EXPECT_TRUE(area(field) == text_alone(field, {3, 3}, 480, 600, t.text)) << "field \"" << t.text << "\"";
            }
        };
        EXPECT_EQ(sierpinski_N(), Screen::start);
        EXPECT_EQ(script.steps_left(), 0u) << "every placement press used";
        EXPECT_EQ(texts_at(recorder, 480, 600), c.fields);
        const auto messages = texts_at(recorder, 520, 600);
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0], c.message);
            const auto shown = std::find_if(recorder.texts.begin(), recorder.texts.end(),
                                            [&](const auto& t) { return t.text == c.message; });
            // The search begins at the message, so blanks drawn there earlier don't pass for its
            // erasure.
            const auto erased = std::find_if(shown, recorder.texts.end(), [](const auto& t) {
                return t.x == 520 && t.y == 600 && t.text == std::string(41, ' ');
            });
            ASSERT_NE(erased, recorder.texts.end());
            // Measured on the scripted clock, so the wait costs the test no real time.
            EXPECT_GE(erased->time_ms - shown->time_ms, 1300u);
        }
        const point* V = ten_points.data() - 1;  // slots from 1
        const auto used = recover_vertices({500, 500}, run_pixels(recorder), V, 1, c.accepted);
        // Where four are expected, three vertices and a -1 would also give this size; the count
        // below rules that out, so each placed point was a target at least once.
        EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), static_cast<std::size_t>(c.accepted));
        EXPECT_EQ(std::count(used.begin(), used.end(), -1), 0);
    }
}

TEST(NumberEntry, KeysTypedOnEarlierScreensAreReadFirst) {
    auto& script = fresh_window();
    script.type("5\r").idle(2);
    // Each delay takes one step of the script: the first takes "5", the second Enter, before the
    // drawing opens.
    delay(1);
    delay(1);  // both keys are queued now, as if typed on the chooser
    script.idle(3);
    place(script, {ten_points.begin(), ten_points.begin() + 5});
    script.press(500, 500).press(1, 1);
    EXPECT_EQ(sierpinski_N(), Screen::start);
    EXPECT_EQ(script.steps_left(), 0u);
}

TEST(NPoints, APressWhileTypingPlacesTheFirstPointAtOnceAndColoursFollowTheVertex) {
    auto& script = fresh_window();
    // The press between "4" and Enter is point 1, so three more complete the four.
    script.type("4").press(640, 480).key('\r').idle(3);
    place(script, {{100, 100}, {900, 100}, {900, 900}});
    script.press(500, 500).press(1, 1);
    DrawRecorder recorder;
    EXPECT_EQ(sierpinski_N(), Screen::start);
    const point V[5] = {{}, {640, 480}, {100, 100}, {900, 100}, {900, 900}};
    const auto pixels = run_pixels(recorder);
    const auto used = recover_vertices({500, 500}, pixels, V, 1, 4);
    std::set<int> colours;
    for (std::size_t i = 0; i < used.size(); ++i) {
        ASSERT_GE(used[i], 1) << i;
        // Vertices 1 to 4 draw in colours 4 to 7, so the set gathered here also shows that all
        // four were used.
        ASSERT_EQ(pixels[i].colour, used[i] + 3);
        colours.insert(pixels[i].colour);
    }
    EXPECT_EQ(colours, (std::set<int>{4, 5, 6, 7}));
    EXPECT_EQ(recorder.last_text_at(200, 800), "i = 100000");
}

// Every placed point's marker shows while the next ones are placed, and
// still shows when the run begins, even where a prompt was erased over it.
TEST(NPoints, EveryMarkerShowsWhilePlacingAndWhenTheRunBegins) {
    // Both corners count, so a whole marker is 6 x 6 = 36 pixels, and a single one overwritten
    // makes this false.
    const auto marked = [](point p) { return count_colour(8, p.x, p.y, p.x + 5, p.y + 5) == 36; };
    const std::vector<point> points = {{360, 805}, {800, 200}, {500, 600}, {600, 805}};
    auto& script = fresh_window();
    script.type("4\r").idle(3);
    // While the last is awaited (after it, the prompt over two of them is erased).
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The idle step lets the screen handle the press and draw its marker before the check. i
        // is captured by copy because the check runs inside sierpinski_N, after this loop has
        // ended.
        script.press(points[i].x, points[i].y).idle(1).then([&, i] {
            for (std::size_t j = 0; j <= i; ++j) EXPECT_TRUE(marked(points[j])) << "point " << j << " after " << i;
        });
    }
    script.press(points.back().x, points.back().y);
    script.press(100, 100).press(1, 1);
    DrawRecorder recorder;
    bool checked = false;
    recorder.before_pixel = [&](const DrawRecorder::Pixel& pixel) {
        // The run's first pixel: markers are dark grey, the run's pixels not.
        if (checked || pixel.colour == 8) return;
        checked = true;
        for (const point& p : points) EXPECT_TRUE(marked(p)) << p.x << "," << p.y << " when the run begins";
    };
    EXPECT_EQ(sierpinski_N(), Screen::start);
    // The checks sit inside the callback, so without this the test would pass if no run pixel were
    // drawn.
    EXPECT_TRUE(checked);
}

TEST(ThreePoints, LabelledPointsAndARunInsideTheirTriangle) {
    auto& script = fresh_window();
    // The slanted edges go 350 across over 700 down, one pixel for every two. At y = 450 they are
    // at x = 350 and 650, and the bounds below allow 348 to 652.
    const point A{500, 150}, B{150, 850}, C{850, 850};
    place(script, {A, B, C});
    script.press(480, 600).press(1, 1);
    DrawRecorder recorder;
    EXPECT_EQ(sierpinski_3(), Screen::start);
    EXPECT_EQ(recorder.last_text_at(A.x - 30, A.y - 10), "A");
    EXPECT_EQ(recorder.last_text_at(B.x - 30, B.y - 10), "B");
    EXPECT_EQ(recorder.last_text_at(C.x - 30, C.y - 10), "C");
    EXPECT_EQ(count_colour(8, A.x, A.y, A.x + 5, A.y + 5), 36) << "pixel marker";
    EXPECT_EQ(recorder.last_text_at(200, 800), "i = 100000");
    const gfx::Rect counter = text_box({3, 3}, 200, 800, "i = 100000");
    EXPECT_TRUE(area(counter) == text_alone(counter, {3, 3}, 200, 800, "i = 100000")) << "the last counter value shown";
    const auto pixels = run_pixels(recorder);
    const point V[4] = {{}, A, B, C};
    const auto used = recover_vertices({480, 600}, pixels, V, 1, 3);
    EXPECT_EQ(std::set<int>(used.begin(), used.end()), (std::set<int>{1, 2, 3}));
    // Each move halves the distance to a vertex, so after ten moves whatever offset the start had
    // is about 1024 times smaller, under a pixel in this window.
    for (std::size_t i = 10; i < pixels.size(); ++i) {
        const auto& p = pixels[i];
        ASSERT_GE(p.y, A.y - 1);
        ASSERT_LE(p.y, B.y);
        // Inside the two slanted edges, with a pixel of tolerance for truncation.
        ASSERT_GE(p.x, A.x - (p.y - A.y) / 2 - 2) << i;
        ASSERT_LE(p.x, A.x + (p.y - A.y) / 2 + 2) << i;
    }
}

TEST(ThreePoints, ThreePressesAtOneSpotConvergeThere) {
    auto& script = fresh_window();
    place(script, {{300, 300}, {300, 300}, {300, 300}});
    script.press(900, 900).press(1, 1);
    DrawRecorder recorder;
    sierpinski_3();
    const auto pixels = run_pixels(recorder);
    // Halving towards 300 takes x through 900, 600, 450, 375, 337, 318, 309, 304, 302, 301, 300:
    // there on the tenth move, so index 12 leaves a little room.
    for (std::size_t i = 12; i < pixels.size(); ++i) {
        ASSERT_EQ(pixels[i].x, 300);
        ASSERT_EQ(pixels[i].y, 300);
    }
}

}  // namespace
