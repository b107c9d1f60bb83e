// The explanation page and the credits animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "data/art_reader.h"
#include "data/input_file.h"
#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "harness.h"
#include "screens/screens.h"

namespace {

// The page as drawn: the heading, then eleven lines 50 pixels apart, each
// carrying its part of the two paragraphs at about the length laid out for it
// and ending inside the page; any press leaves.
TEST(Explanation, DrawsTheTextAndLeavesOnAnyPress) {
    // Rows follow the order the lines are drawn in. The phrases must be lowercase, because each
    // drawn line is lowercased before the search, and each phrase has to sit whole within one
    // line. The length is only a target: a fifth of it either way passes, but never less than 8,
    // so 100 allows 80 to 120 and 36 allows 28 to 44.
    const struct {
        int length;
        std::vector<const char*> says;
    } lines[11] = {
        {100, {"chaos game", "fractal", "polygon", "point"}},
        {110, {"sequence of points"}},
        {106, {"fraction of the way"}},
        {106, {"corner of the polygon"}},
        {108, {"many", "first"}},
        {107, {"handful"}},
        {36, {"not always", "fractal."}},
        {103, {"square", "evenly"}},
        {111, {"forbid", "fractals appear"}},
        {108, {"region of the square"}},
        {89, {"fractal", "square."}},
    };
    for (gfx::Button button : {gfx::Button::left, gfx::Button::right}) {
        auto& script = fresh_window();
        DrawRecorder recorder;
        script.idle(3).press(10, 10, button);
        EXPECT_EQ(what(), Screen::menu);
        EXPECT_EQ(recorder.last_text_at(340, 170), "What is the Chaos Game?");
        // Has to stop the test on failure, since the loop below indexes texts[i + 1] up to 11;
        // entry 0 is the heading.
        ASSERT_EQ(recorder.texts.size(), 12u);
        // textwidth measures in the current style, so the body's size 2 is set here and the
        // heading's size 3 before its own check below.
        settextstyle(3, 0, 2);
        for (int i = 0; i < 11; ++i) {
            const auto& t = recorder.texts[i + 1];
            SCOPED_TRACE(t.text);
            EXPECT_EQ(t.x, i == 0 || i == 7 ? 100 : 50);
            EXPECT_EQ(t.y, 300 + 50 * i);
            EXPECT_NEAR(static_cast<int>(t.text.size()), lines[i].length, std::max(lines[i].length / 5, 8));
            std::string lower = t.text;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const char* words : lines[i].says) EXPECT_NE(lower.find(words), std::string::npos) << words;
            EXPECT_LE(t.x + textwidth(t.text.c_str()), 1000);
            // Each line on the page, across the whole width, as drawn alone.
            const gfx::Rect row{0, t.y, 999, t.y + 20};
            EXPECT_TRUE(area(row) == text_alone(row, {3, 2}, t.x, t.y, t.text)) << "line " << i + 1;
        }
        settextstyle(3, 0, 3);
        EXPECT_LE(340 + textwidth("What is the Chaos Game?"), 1000);
        const gfx::Rect heading{0, 170, 999, 193};
        EXPECT_TRUE(area(heading) == text_alone(heading, {3, 3}, 340, 170, "What is the Chaos Game?"));
    }
}

TEST(Explanation, ThePressThatOpenedItDoesNotCloseIt) {
    auto& script = fresh_window();
    // menu() uses up the click, leaving what() only idle steps. It must therefore run off the end
    // of the script and throw; had the opening press reached it, it would have returned
    // Screen::menu instead.
    script.click(400, 390).idle(5);
    EXPECT_EQ(menu(), Screen::what);
    EXPECT_THROW(what(), gfx::ScriptEnded);
}

// Clears the whole array first, so rows not given, and the tail of each short row, are zero and
// count as unlit. Each row must fit its array row with the terminator, and there may be no more
// rows than the array has.
void set_art(std::initializer_list<const char*> rows) {
    std::memset(ILLUMINATTI, 0, sizeof ILLUMINATTI);
    int r = 0;
    for (const char* row : rows) std::strcpy(ILLUMINATTI[r++], row);
}

// Non-black pixels of page p outside the two texts.
int art_pixels(int page) {
    // Green is subtracted only above y = 400, where the texts are. The art starts at 400, so art
    // that happens to be drawn in colour 2 is still counted.
    return 1000 * 1000 - count_colour(0, 0, 0, 999, 999, page) - count_colour(2, 0, 0, 999, 399, page);
}

TEST(Credits, EmptyArtShowsOnlyTheTextsAndStillFlipsPages) {
    set_art({});
    auto& script = fresh_window();
    script.hash_frames = true;
    script.idle(6).press(1, 1).idle(2);
    // As the menu leaves the page and the drawing state.
    setbkcolor(3);
    cleardevice();
    setcolor(8);
    settextstyle(3, 0, 3);
    outtextxy(350, 300, "+ Credits");
    // Created after the menu's text is drawn, so that text does not upset the count of texts per
    // frame.
    DrawRecorder recorder;
    EXPECT_EQ(credits(), Screen::menu);
    EXPECT_TRUE(recorder.pixels.empty());
    // Each page: the two texts in green, in font 2 at size 10, on black.
    const TextLook look{2, 10, 2, 0};
    const std::pair<point, const char*> texts[] = {{{390, 200}, "Made By"}, {{320, 300}, "Velmor Quastian"}};
    for (int page : {0, 1}) {
        EXPECT_EQ(art_pixels(page), 0);
        // Sums the non-black pixels inside the two text boxes. If the whole page has exactly as
        // many, nothing was drawn outside them.
        int in_texts = 0;
        for (const auto& [at, text] : texts) {
            const gfx::Rect box = text_box(look, at.x, at.y, text);
            EXPECT_EQ(area(box, page), text_alone(box, look, at.x, at.y, text)) << text << " on page " << page;
            in_texts +=
                (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) - count_colour(0, box.x0, box.y0, box.x1, box.y1, page);
        }
        EXPECT_EQ(1000 * 1000 - count_colour(0, 0, 0, 999, 999, page), in_texts)
            << "only the texts on black, page " << page;
        EXPECT_GT(in_texts, 1000);
    }
    EXPECT_EQ(getactivepage(), 1);
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_GE(script.presents, 6u) << "each frame shows its page";
    EXPECT_EQ(recorder.texts.size() % 4, 0u) << "two texts per frame, two frames per pair";
    EXPECT_GE(recorder.texts.size(), 4u * 2);
}

TEST(Credits, LitCharactersMapToEveryOtherLine) {
    // Only '#' in the first two rows is lit: 'M', space, backquote and zero are not. The escape in
    // the last row ends before 'x', which is no hex digit, so that row holds two lit characters.
    set_art({"#", "#M `", "M `M` ", "\x01x"});
    auto& script = fresh_window();
    script.press(1, 1).idle(2);  // the press comes during the first frame
    DrawRecorder recorder;
    credits();
    // The colour may be any from 1 to 15, so the other pixels are compared with this one. Column j
    // of row i lands at (340 + j, 400 + 2i), which puts row 3 at y = 406.
    const int colour = pixel_at(340, 400, 1);
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 15);
    EXPECT_EQ(pixel_at(340, 402, 1), colour);
    EXPECT_EQ(pixel_at(340, 401, 1), 0);
    EXPECT_EQ(pixel_at(341, 402, 1), 0);
    EXPECT_EQ(pixel_at(340, 406, 1), colour) << "control characters are lit";
    EXPECT_EQ(pixel_at(341, 406, 1), colour);
    // Rows 0, 1 and 3 light 1 + 1 + 2 pixels per frame; row 2 lights none.
    EXPECT_EQ(recorder.pixels.size(), 2u * 4u);
    // Eight pixels were plotted over the two frames, but page 1 holds just one frame's four.
    EXPECT_EQ(art_pixels(1), 4);
}

TEST(Credits, APressAtAnyTimeEndsAfterAPageOneFrame) {
    set_art({"###"});
    // Shifts the press through six different moments of the animation. Three lit characters make 3
    // pixels a frame, so whole pairs of frames give multiples of 6.
    for (int wait = 0; wait < 6; ++wait) {
        auto& script = fresh_window();
        script.idle(wait).press(1, 1).idle(8);
        DrawRecorder recorder;
        credits();
        EXPECT_EQ(recorder.pixels.size() % 6, 0u) << "whole pairs of frames";
        EXPECT_EQ(getactivepage(), 1);
        EXPECT_EQ(getvisualpage(), 1);
    }
}

// Over a few hundred frames of the shipped art: every presented page shows a
// whole frame, its art in one colour from 1 to 15, and all fifteen occur.
TEST(Credits, EveryPresentedFrameIsCompleteInOneColour) {
    InputFile art(CHAOS_SOURCE_DIR "/data/illuminatti.in", 1 << 20);
    std::memset(ILLUMINATTI, 0, sizeof ILLUMINATTI);
    read_art(art, ILLUMINATTI);
    // One flag per screen pixel of the art's area, 300 wide and 240 high. Odd rows are never set,
    // so anything drawn there counts as stray.
    std::vector<bool> lit_at(300 * 240, false);
    for (int i = 0; i < 120; ++i)
        for (int j = 0; j < 300; ++j) {
            const char c = ILLUMINATTI[i][j];
            // Row 5, column 7 of the art sets index 10 * 300 + 7 = 3007, which is pixel (347,
            // 410).
            lit_at[static_cast<std::size_t>(2 * i) * 300 + j] = c != 'M' && c != ' ' && c != 0 && c != '`';
        }
    const int lit_count = static_cast<int>(std::count(lit_at.begin(), lit_at.end(), true));
    ASSERT_GT(lit_count, 1000);

    const TextLook green{2, 10, 2, 0};
    const gfx::Rect made_by = text_box(green, 390, 200, "Made By"), name = text_box(green, 320, 300, "Velmor Quastian");
    const auto made_by_alone = text_alone(made_by, green, 390, 200, "Made By");
    const auto name_alone = text_alone(name, green, 320, 300, "Velmor Quastian");

    auto& script = fresh_window();
    int frames = 0, blank_before_first = 0;
    std::set<int> colours;
    script.on_present = [&](const gfx::Page& page) {
        std::map<int, int> art_colours;  // colour of the lit cells -> count
        int stray = 0;
        for (int y = 400; y < 640; ++y)
            for (int x = 340; x < 640; ++x) {
                const int c = page.at(x, y);
                if (lit_at[static_cast<std::size_t>(y - 400) * 300 + (x - 340)]) {
                    ++art_colours[c];
                } else {
                    stray += c != 0;
                }
            }
        EXPECT_EQ(stray, 0) << "pixels outside the art's cells";
        // Black is accepted only until the first real frame; after that an all-black page fails
        // the range check on the colour.
        if (frames == 0 && art_colours.size() == 1 && art_colours.begin()->first == 0) {
            ++blank_before_first;  // the black page shown while the first frame waits
            return;
        }
        ++frames;
        // A page shown while half repainted would hold the old and the new colour at once, giving
        // two entries. A failed ASSERT leaves just this callback, not the test.
        ASSERT_EQ(art_colours.size(), 1u) << "frame " << frames << " mixes colours: shown before it was complete";
        const int colour = art_colours.begin()->first;
        EXPECT_GE(colour, 1);
        EXPECT_LE(colour, 15);
        colours.insert(colour);
        // Collected box by box and row by row, in the same order as the expected pixels are joined
        // below.
        std::vector<std::uint8_t> shown;
        for (const gfx::Rect& r : {made_by, name})
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) shown.push_back(page.at(x, y));
        std::vector<std::uint8_t> expected = made_by_alone;
        expected.insert(expected.end(), name_alone.begin(), name_alone.end());
        EXPECT_TRUE(shown == expected) << "frame " << frames << ": texts incomplete";
    };
    script.idle(450).press(1, 1).idle(8);
    // A fixed seed makes anything drawn from rand() repeat between runs, so whether all fifteen
    // colours turn up is not left to chance.
    std::srand(1);
    EXPECT_EQ(credits(), Screen::menu);
    // The callback refers to this test's local variables, while the script object is not owned by
    // the test, so it is detached before they go out of scope.
    script.on_present = nullptr;
    EXPECT_GE(frames, 300);
    EXPECT_LE(blank_before_first, 1);
    EXPECT_EQ(colours.size(), 15u);
}

TEST(Credits, TheProgramKeepsWorkingOnPageOneAfterwards) {
    set_art({"###"});
    auto& script = fresh_window();
    script.press(1, 1).idle(2);
    credits();
    // The credits end with page 1 active and visible, and the menu and the game that follow must
    // both draw there.
    script.click(400, 310);
    EXPECT_EQ(menu(), Screen::start);
    EXPECT_GT(count_colour(8, 340, 200, 700, 241, 1), 200) << "menu drawn on the visible page 1";
    script.press(500, 500).press(1, 1);
    EXPECT_EQ(play_preset("square_1"), Screen::start);
    EXPECT_EQ(pixel_at(150, 150, 1), 15);
    EXPECT_GT(count_colour(8, 151, 151, 849, 849, 1), 10000);
    EXPECT_GT(count_colour(2, 320, 200, 999, 335, 0), 200) << "page 0 keeps its last credits frame";
    // The three lit characters fill x = 340 to 342 on page 0, all in one colour, and 343 stays
    // black: neither the menu nor the game has touched that page.
    EXPECT_EQ(pixel_at(340, 400, 0), pixel_at(342, 400, 0));
    EXPECT_EQ(pixel_at(343, 400, 0), 0);
}

}  // namespace
