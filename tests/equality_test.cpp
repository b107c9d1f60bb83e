// Pending text and runs that store their pixels themselves are optimisations
// only: with text drawn at once and every move drawn through putpixel and
// outcounterxy, every drawing gives the same final pages and presents the
// same frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/run.h"
#include "harness.h"
#include "kit/screen.h"
#include "screens/screens.h"

namespace {

struct Outcome {
    std::vector<std::uint64_t> frames;
    std::uint64_t page0, page1;
};

Outcome run(Screen (*drawing)(), const std::function<void(gfx::ScriptedBackend&)>& script, bool deferred,
            bool watched) {
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    std::memset(M, 0, sizeof M);
    auto& backend = fresh_window();
    backend.hash_frames = true;
    backend.paced_runs = true;  // runs show their frames as in a window
    gfx::set_deferred_text(deferred);
    gfx::watch_runs(watched);
    std::srand(1);  // the sequence an unseeded program starts with
    settextstyle(5, 0, 2);
    script(backend);
    drawing();
    Outcome o{backend.frame_hashes, gfx::hash_page(gfx::page(0)), gfx::hash_page(gfx::page(1))};
    gfx::set_deferred_text(true);
    gfx::watch_runs(false);
    return o;
}

TEST(Shortcuts, EveryDrawingLooksTheSameWithoutThem) {
    const auto start_and_end = [](gfx::ScriptedBackend& s) {
        s.move(300, 300).idle(2).press(500, 500).idle(2).press(1, 1);
    };
    // What each drawing asks for before its starting point; the others ask
    // for nothing more.
    const std::map<Screen, std::function<void(gfx::ScriptedBackend&)>> before_start = {
        {screen_named("sierpinski_3"),
         [](gfx::ScriptedBackend& s) { s.press(500, 150).idle(3).press(150, 850).press(850, 850); }},
        {screen_named("sierpinski_N"),
         [](gfx::ScriptedBackend& s) {
             s.type("12\r5\r").idle(12).press(500, 150).press(850, 400).press(700, 850).press(300, 850).press(150, 400);
         }},
    };
    struct Case {
        const char* name;
        Screen (*drawing)();
        std::function<void(gfx::ScriptedBackend&)> script;
    };
    std::vector<Case> drawings = {{"credits", credits, [](gfx::ScriptedBackend& s) { s.idle(7).press(1, 1).idle(2); }}};
    for (const ScreenRow& row : screen_table)
        if (row.chooser) {
            const auto found = before_start.find(row.screen);
            const auto* before = found == before_start.end() ? nullptr : &found->second;
            drawings.push_back({row.name, row.run, [=](gfx::ScriptedBackend& s) {
                                    if (before) (*before)(s);
                                    start_and_end(s);
                                }});
        }
    for (const auto& d : drawings) {
        const Outcome eager = run(d.drawing, d.script, false, true);
        EXPECT_GT(eager.frames.size(), 3u) << d.name;
        for (const bool watched : {true, false}) {
            const Outcome deferred = run(d.drawing, d.script, true, watched);
            EXPECT_EQ(eager.frames, deferred.frames) << d.name << (watched ? "" : ", unwatched run");
            EXPECT_EQ(eager.page0, deferred.page0) << d.name << (watched ? "" : ", unwatched run");
            EXPECT_EQ(eager.page1, deferred.page1) << d.name << (watched ? "" : ", unwatched run");
        }
    }
}

}  // namespace
