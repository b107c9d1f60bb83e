// What each drawing writes at its prompt positions, in order and in its
// style, and that every blank string really erases the prompt it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "harness.h"

namespace {

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// The empty string counts as blank too, since nothing but spaces is found in it.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// What must be written at exactly this point. An empty list is a check as well: nothing may be
// written there, as at (520, 600) when the number typed is accepted the first time.
struct Position {
    int x, y;
    std::vector<std::string> texts;  // in order, a text redrawn unchanged counted once
};

// One case: the script is queued in full before play is called, and play must use up every step
// and return Screen::start.
struct Drawing {
    const char* name;
    Screen (*play)();
    // Boxes and reference pixels are worked out from this, not from the style in force, so a
    // drawing that fails to set its own style is caught.
    TextLook look;  // the style of the prompts
    std::function<void(gfx::ScriptedBackend&)> script;
    std::vector<Position> positions;
};

// Points placed clear of every prompt.
void place_three(gfx::ScriptedBackend& s) { s.press(500, 150).press(150, 700).press(850, 700); }
// As many points as the 5 typed in the scripts that use it.
void place_five(gfx::ScriptedBackend& s) {
    s.press(500, 150).press(850, 400).press(700, 700).press(300, 700).press(150, 400);
}
void start_and_end(gfx::ScriptedBackend& s) { s.idle(1).press(480, 500).idle(1).press(1, 1); }

// The blank starts 20 pixels left of the prompt it erases, so the two are matched by overlapping
// boxes, not by equal positions.
const std::vector<Position> fixed_game_positions = {{370, 900, {"Choose starting point"}}, {350, 900, {spaces(50)}}};

// Blanks are listed like any other text, so their lengths are checked too. In the "too large" case
// the field goes "__", "1_", "12", then back to "__" before "5_"; in the "too low" case a bare
// Enter leaves it at "__", which is listed once however often it is redrawn.
const Drawing drawings[] = {
    {"sierpinski_3",
     sierpinski_3,
     {3, 3},
     [](gfx::ScriptedBackend& s) { place_three(s), start_and_end(s); },
     {{350, 800, {"Select 3 random points", spaces(52), "Select starting point", spaces(51)}}}},
    {"sierpinski_N",
     sierpinski_N,
     {3, 3},
     [](gfx::ScriptedBackend& s) { s.type("5\r").idle(12), place_five(s), start_and_end(s); },
     {{320, 800, {"Enter number of points(4 -> 10)", spaces(63)}},
      {480, 600, {"__", "5_", spaces(38)}},
      {520, 600, {}},
      {350, 800, {"Select your random points", spaces(68), "Select starting point", spaces(68)}}}},
    {"sierpinski_N, too large",
     sierpinski_N,
     {3, 3},
     [](gfx::ScriptedBackend& s) { s.type("12\r5\r").idle(12), place_five(s), start_and_end(s); },
     {{480, 600, {"__", "1_", "12", "__", "5_", spaces(38)}}, {520, 600, {"Too large!", spaces(41)}}}},
    {"sierpinski_N, too low",
     sierpinski_N,
     {3, 3},
     [](gfx::ScriptedBackend& s) { s.type("\r5\r").idle(12), place_five(s), start_and_end(s); },
     {{480, 600, {"__", "5_", spaces(38)}}, {520, 600, {"Too low!", spaces(41)}}}},
    {"square_1", play_named_preset<"square_1">, {3, 3}, start_and_end, fixed_game_positions},
    {"square_2", play_named_preset<"square_2">, {3, 3}, start_and_end, fixed_game_positions},
    {"square_3", play_named_preset<"square_3">, {3, 3}, start_and_end, fixed_game_positions},
    {"pentagon_1", play_named_preset<"pentagon_1">, {3, 3}, start_and_end, fixed_game_positions},
    {"pentagon_2", play_named_preset<"pentagon_2">, {3, 3}, start_and_end, fixed_game_positions},
    {"nebunie", play_named_preset<"nebunie">, {5, 2}, start_and_end, fixed_game_positions},
};

TEST(Prompts, EachDrawingWritesAndErasesItsPromptsInOrder) {
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        mandel.open("");  // no region: nothing drawn near the prompts
        // M is global and outlives each case. The sizeof covers all of it only while M is an
        // array, not a pointer.
        std::memset(M, 0, sizeof M);
        auto& script = fresh_window();
        d.script(script);
        settextstyle(5, 0, 2);  // as the chooser leaves it

        // Prompts on the page, each until a blank string covering it is drawn.
        std::vector<std::pair<std::string, gfx::Rect>> shown;
        DrawRecorder recorder;
        // Runs during play, right after each text is drawn, so the page is checked while the
        // prompt is still on it.
        recorder.after_text = [&](const DrawRecorder::Text& t) {
            bool at_prompt_position = false;
            for (const Position& p : d.positions) at_prompt_position |= p.x == t.x && p.y == t.y;
            if (!at_prompt_position) return;
            const gfx::Rect box = text_box(d.look, t.x, t.y, t.text);
            if (!blank(t.text)) {
                // In its style and colour, every pixel of its cells.
                EXPECT_EQ(area(box), text_alone(box, d.look, t.x, t.y, t.text)) << "\"" << t.text << "\" looks wrong";
                // Added before the scan below, so that the new prompt's own pixels count as
                // inside.
                shown.emplace_back(t.text, box);
                // Nothing else drawn beside it in its rows: no earlier text sticks out.
                for (int y = box.y0; y <= box.y1; ++y)
                    for (int x = std::max(box.x0 - 40, 0); x <= std::min(box.x1 + 40, 999); ++x) {
                        bool inside = false;
                        for (const auto& [_, r] : shown) inside |= r.contains(x, y);
                        // A failed ASSERT returns from this callback only; the drawing plays on.
                        ASSERT_TRUE(inside || pixel_at(x, y) == 3)
                            << "beside \"" << t.text << "\" at " << x << ", " << y;
                    }
                return;
            }
            // Erasing yields the next iterator, so the loop steps forward itself only past prompts
            // it keeps.
            for (auto it = shown.begin(); it != shown.end();) {
                // Any overlap selects a prompt, but its whole box is then searched for colour 8,
                // so a blank that is too short fails.
                if (!it->second.intersects(box)) {
                    ++it;
                    continue;
                }
                const gfx::Rect& r = it->second;
                EXPECT_EQ(count_colour(8, r.x0, r.y0, r.x1, r.y1), 0) << "\"" << it->first << "\" not erased";
                it = shown.erase(it);
            }
        };
        EXPECT_EQ(d.play(), Screen::start);
        EXPECT_EQ(script.steps_left(), 0u);
        for (const Position& p : d.positions) {
            std::vector<std::string> texts;
            // Only neighbours are merged: "__", "__", "5_" becomes "__", "5_", while a "__" that
            // returns after "12" stays.
            for (const std::string& t : recorder.texts_at(p.x, p.y))
                if (texts.empty() || texts.back() != t) texts.push_back(t);
            EXPECT_EQ(texts, p.texts) << "at (" << p.x << ", " << p.y << ")";
        }
        for (const auto& [text, box] : shown) ADD_FAILURE() << "\"" << text << "\" is never erased";
    }
}

// "Too low!" and "Too large!" stay for 1.3 s of the clock, then go.
TEST(Prompts, AWrongNumberIsShownForItsTime) {
    // Nothing, one above 10 and one just below 4.
    for (const char* typed : {"\r", "12\r", "3\r"}) {
        SCOPED_TRACE(typed);
        auto& script = fresh_window();
        script.type(typed).idle(200);
        DrawRecorder recorder;
        // No valid number follows, so the drawing is still waiting when the steps run out, and the
        // exception is the only way out.
        EXPECT_THROW(sierpinski_N(), gfx::ScriptEnded);
        std::vector<DrawRecorder::Text> said;
        for (const auto& t : recorder.texts)
            if (t.x == 520 && t.y == 600) said.push_back(t);
        // Must stop here on failure, as both entries are indexed below.
        ASSERT_EQ(said.size(), 2u);
        EXPECT_FALSE(blank(said[0].text));
        EXPECT_TRUE(blank(said[1].text));
        EXPECT_EQ(said[1].time_ms - said[0].time_ms, 1300u);
    }
}

}  // namespace
