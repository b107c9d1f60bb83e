// Games of affine maps: the settings text's maps, their chances, the frame
// that fits the attractor, the classic fractals' shapes and their pictures,
// the same in every build.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "explore/maps.h"
#include "explore/mover.h"
#include "explore/render.h"
#include "explore/settings.h"

using namespace explore;

namespace {

RegionGrid no_region;

std::vector<std::string> maps_presets() {
    std::vector<std::string> names;
    for (const Preset& p : preset_table)
        if (!read_settings(std::string("preset=") + p.name).game.maps.empty()) names.push_back(p.name);
    return names;
}

TEST(Maps, TheSettingsTextsMapsAreReadOrReplacedAndSaid) {
    struct Case {
        const char* text;
        const char* said;     // a part of the line said ("" for nothing said)
        const char* written;  // the game then, as written
    };
    const char* const rest = " rule=none colour=one moves=100001 seed=1 start=500,500";
    const Case cases[] = {
        {"maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,0.5,0", "", "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,0.5,0"},
        {"maps=0.5,0,0,0.5,0,0;0.5,0,0,0.5,0.5,0,0.25", "", "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,0.5,0,0.25"},
        {"maps=+.5,0,0,0.5000004,-0,0/0.5,0,0,0.5,1000,-1", "",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1000,-1"},
        {"maps=0.5000005,0,0,0.5,0,0/0.5,0,0,0.5,1,-.0000015", "",
         "maps=0.500001,0,0,0.5,0,0/0.5,0,0,0.5,1,-0.000002"},
        {"maps=0.5,0,0,0.5,0,0", "fewer than 2 maps; the targets played instead", "v=3 r=1/2"},
        {"maps=0.5,0,0,0.5,0,0/1.2,0,0,0.5,1,0/0.5,0,0,0.5,1,0", "map 2 does not contract (it stretches by 1.20); kept out",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"maps=0.5,0,0,0.5,0,0/0,-1,1,0,1,0/0.5,0,0,0.5,1,0", "map 2 does not contract (it stretches by 1.00)",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"maps=0.5,0,0,0.5,0,0/0.5,0,0,x,1,0/0.5,0,0,0.5,1,0", "map 2: 'x' is not a number; kept out",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"maps=0.5,0,0,0.5,0,0/0.5,0,0,1,0/0.5,0,0,0.5,1,0", "map 2 has 5 numbers, not 6 or 7; kept out",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"maps=0.5,0,0,0.5,0,0,0/0.5,0,0,0.5,1,0,-2", "map 1's weight 0 is not above 0; its area used",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,5000,0", "map 2: 5000 is out of range -1000-1000; using 1000",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1000,0"},
        {"maps=0.9,9,0,0.9,0,0/0.9,0,9,0.9,1,0", "the maps together fly apart; the targets played instead",
         "v=3 r=1/2"},
        {"maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0 look=square centre=1 r=2/3",
         "look=square is for targets; dropped; centre, mid and r are for targets; dropped",
         "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"v=5 maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0", "", "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0"},
        {"maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,1,0 v=5", "", "v=5 r=1/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Reading r = read_settings(c.text);
        if (*c.said)
            EXPECT_NE(r.changes.find(c.said), std::string::npos) << r.changes;
        else
            EXPECT_EQ(r.changes, "");
        EXPECT_EQ(write_settings(r.game), c.written + std::string(rest));
    }
    // Thirteen maps: the first twelve kept.
    std::string thirteen = "maps=";
    for (int i = 0; i < 13; ++i) thirteen += (i ? "/0.1,0,0,0.1," : "0.1,0,0,0.1,") + std::to_string(i) + ",0";
    const Reading r = read_settings(thirteen);
    EXPECT_EQ(r.game.maps.size(), 12u);
    EXPECT_NE(r.changes.find("more than 12 maps; the first 12 kept"), std::string::npos) << r.changes;
}

TEST(Maps, RulesOfShapeAreForPolygonsAndTwoMapsCannotAvoidTheLastTwo) {
    const Game opposite = read_settings("preset=dragon rule=not-opposite").game;
    EXPECT_STREQ(row_of(opposite.rule).name, "none");
    EXPECT_NE(read_settings("preset=fern rule=avoid-region").changes.find("rule=avoid-region is for polygons"),
              std::string::npos);
    const Reading two = read_settings("preset=dragon rule=not-last-two");
    EXPECT_STREQ(row_of(two.game.rule).name, "not-last");
    EXPECT_NE(two.changes.find("needs 3 maps or more"), std::string::npos);
    EXPECT_EQ(read_settings("preset=fern rule=not-round k=4").game.k, 3);
    EXPECT_EQ(read_settings("preset=fern not-first=D").changes, "");
    EXPECT_NE(read_settings("preset=fern not-first=E").changes.find("not-first names no target"), std::string::npos);
}

// The chances: the weights as written, else each map's area with a floor
// of a hundredth of all the areas.
TEST(Maps, EachMapIsChosenByItsWeight) {
    struct Case {
        const char* settings;
        std::vector<double> chances;
    };
    const Case cases[] = {
        {"preset=fern", {0.01, 0.85, 0.07, 0.07}},
        // Areas 0, 0.7241, 0.1038, 0.1088: the stem gets the floor.
        {"maps=0,0,0,0.16,0,0/0.85,0.04,-0.04,0.85,0,1.6/0.2,-0.26,0.23,0.22,0,1.6/-0.15,0.28,0.26,0.24,0,0.44",
         {0.009367, 0.7241 / 0.946, 0.1038 / 0.946, 0.1088 / 0.946}},
        {"maps=0.5,0,0,0.5,0,0/0.25,0,0,0.25,1,0", {0.8, 0.2}},
        {"maps=0,0,0,0,0,0/0,0,0,0,1,0/0,0,0,0,0,1", {1 / 3.0, 1 / 3.0, 1 / 3.0}},
        // All flat: a map left to its area weighs one.
        {"maps=0,0,0,0,0,0,3/0,0,0,0,1,0", {0.75, 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const Game g = read_settings(c.settings).game;
        ASSERT_EQ(g.maps.size(), c.chances.size());
        Mover mover(g, nullptr);
        std::vector<int> counts(c.chances.size());
        point p = g.start;
        constexpr int moves = 200000;
        for (int i = 0; i < moves; ++i) ++counts[static_cast<std::size_t>(mover.step(p))];
        // Within four standard deviations (the same every run: the seed is the game's).
        for (std::size_t m = 0; m < counts.size(); ++m)
            EXPECT_NEAR(counts[m] / static_cast<double>(moves), c.chances[m],
                        4 * std::sqrt(c.chances[m] * (1 - c.chances[m]) / moves))
                << "map " << m + 1;
    }
    // A weight too small for a share of the random numbers still gets one.
    std::string tiny = "maps=";
    for (int i = 0; i < max_maps; ++i)
        tiny += (i ? "/0.1,0,0,0.1," : "0.1,0,0,0.1,") + std::to_string(i) + (i == 1 ? ",0,0.000001" : ",0,1000");
    const Game g = read_settings(tiny).game;
    ASSERT_EQ(g.maps.size(), static_cast<std::size_t>(max_maps));
    const std::array<std::uint32_t, max_maps> thresholds = choice_thresholds(g.maps);
    for (int i = 1; i < max_maps; ++i) EXPECT_LT(thresholds[i - 1], thresholds[i]) << i;
    EXPECT_EQ(thresholds[max_maps - 1], 1u << 31);
}

// The fern's attractor spans x -2.182 to 2.656, y 0 to 9.998; every
// preset's is on the page within its margin, its longer side about 900
// pixels (a walk reaches the rarest corners, a tree's foot, seldom).
TEST(Maps, TheFrameFitsEachAttractor) {
    const Game fern = read_settings("preset=fern").game;
    const std::optional<Box> box = attractor_box(fern.maps);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, -2.182, 0.01);
    EXPECT_NEAR(box->right, 2.656, 0.01);
    EXPECT_NEAR(box->bottom, 0, 0.01);
    EXPECT_NEAR(box->top, 9.998, 0.01);
    for (const std::string& name : maps_presets()) {
        SCOPED_TRACE(name);
        Game g = read_settings("preset=" + name).game;
        Mover mover(g, nullptr);
        point p = g.start;
        int left = 1000, right = -1, top = 1000, bottom = -1;
        for (int i = 0; i < 300000; ++i) {
            mover.step(p);
            if (i < 100) continue;  // from the starting point onto the attractor
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        EXPECT_GE(left, 48);
        EXPECT_LE(right, 951);
        EXPECT_GE(top, 48);
        EXPECT_LE(bottom, 951);
        EXPECT_GE(std::max(right - left, bottom - top), 860);
        EXPECT_NEAR(left + right, 1000, 30);
        EXPECT_NEAR(top + bottom, 1000, 30);
    }
    // An attractor of one point: at the page's centre.
    const Game point_game = read_settings("maps=0,0,0,0,0.3,0.7/0,0,0,0,0.3,0.7").game;
    ASSERT_EQ(point_game.maps.size(), 2u);
    Mover mover(point_game, nullptr);
    point p = point_game.start;
    for (int i = 0; i < 10; ++i) {
        mover.step(p);
        EXPECT_EQ(p, (point{500, 500}));
    }
}

// The box-counting dimension where it is known, from the picture: occupied
// boxes of 4 and of 32 pixels. (Of the plane-filling dragons the edges of
// the larger boxes count too much to measure 2.)
TEST(Maps, TheClassicFractalsHaveTheirDimensions) {
    const std::map<std::string, double> known = {
        {"sierpinski-maps", std::log(3) / std::log(2)}, {"sierpinski-carpet", std::log(8) / std::log(3)},
        {"koch", std::log(4) / std::log(3)},
    };
    for (const auto& [name, dimension] : known) {
        SCOPED_TRACE(name);
        const Game g = read_settings("preset=" + name + " colour=one").game;
        const Picture picture = render(g, 1024, 4'000'000, no_region);
        const auto boxes = [&](int side) {
            std::set<int> occupied;
            for (int y = 0; y < picture.size; ++y)
                for (int x = 0; x < picture.size; ++x)
                    if (picture.pixels[static_cast<std::size_t>(y) * 1024 + x] != 3)
                        occupied.insert(y / side * 1024 + x / side);
            return static_cast<double>(occupied.size());
        };
        EXPECT_NEAR(std::log(boxes(4) / boxes(32)) / std::log(8), dimension, 0.06);
    }
}

// FNV-1a of a picture's colour numbers.
std::uint32_t hash(const Picture& p) {
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t c : p.pixels) h = (h ^ c) * 16777619u;
    return h;
}

// Every preset of maps drawn as its settings say, at the page's size: the
// same colour numbers here, in the WebAssembly build and on every machine,
// as the doubles are rounded alike everywhere.
TEST(Maps, EachPresetsPictureIsTheSameInEveryBuild) {
    const std::map<std::string, std::uint32_t> pictures = {
        {"crystal", 0x6093d96eu},    {"dragon", 0x23424b0eu},          {"fern", 0x26d5d78cu},
        {"koch", 0xfaa80d8bu},       {"levy-c", 0x90f650e8u},          {"maple-leaf", 0xb9244898u},
        {"spiral", 0x5ac4bfd7u},     {"sierpinski-carpet", 0x66b286ebu}, {"sierpinski-maps", 0x196cdf59u},
        {"tree", 0xfb4d6b06u},       {"twin-dragon", 0x12cb8308u},
    };
    std::map<std::string, std::uint32_t> drawn;
    for (const std::string& name : maps_presets()) {
        const Game g = read_settings("preset=" + name).game;
        drawn[name] = hash(render(g, 1000, g.moves, no_region));
    }
    EXPECT_EQ(drawn.size(), 11u);
    for (const auto& [name, h] : drawn) {
        const auto found = pictures.find(name);
        EXPECT_TRUE(found != pictures.end() && found->second == h)
            << std::hex << "{\"" << name << "\", 0x" << h << "u},";
    }
}

// Coloured by the last two maps: each ordered pair its colour.
TEST(Maps, ColouredByTheLastTwoMaps) {
    const Game g = read_settings("preset=sierpinski-maps colour=last-two").game;
    Mover mover(g, nullptr);
    Move moves[3000];
    point p = g.start;
    mover.fill(moves, 3000, p);
    std::map<std::pair<int, int>, std::set<int>> colours;
    for (int i = 1; i < 3000; ++i) colours[{moves[i - 1].target, moves[i].target}].insert(moves[i].colour);
    EXPECT_EQ(colours.size(), 9u);
    std::set<int> all;
    for (const auto& [pair, c] : colours) {
        EXPECT_EQ(c.size(), 1u);
        all.insert(*c.begin());
    }
    EXPECT_EQ(all.size(), 9u);
    EXPECT_EQ(moves[0].colour, pair_colour(moves[0].target, moves[0].target, 3));
}

}  // namespace
