// A zoomed view drawn from the game's structure against a plain game run
// long enough to put as many points in the view.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "explore/mover.h"
#include "explore/settings.h"
#include "explore/zoom.h"

using namespace explore;

namespace {

constexpr int picture = 200;

// A plain game in full precision, with the rule's forbidden targets.
struct PlainGame {
    explicit PlainGame(const Game& game) : rule(row_of(game.rule)), k(game.k), targets(explore::targets(game)) {
        r = static_cast<double>(game.jump) / jump_one;
        last = before = static_cast<int>(targets.size());
    }
    void step() {
        const int n = static_cast<int>(targets.size());
        std::uint32_t forbidden = 0;
        if (rule.history > 0 && last < n) forbidden |= rule.forbids(1, last, n, k);
        if (rule.history > 1 && before < n) forbidden |= rule.forbids(2, before, n, k);
        int t;
        do t = static_cast<int>(random() % static_cast<unsigned>(n));
        while (forbidden >> t & 1);
        x += r * (targets[static_cast<std::size_t>(t)].x + 0.5 - x);
        y += r * (targets[static_cast<std::size_t>(t)].y + 0.5 - y);
        before = last, last = t;
    }
    const RuleRow& rule;
    int k;
    std::vector<point> targets;
    std::mt19937_64 random{12345};
    double r, x = 500.5, y = 500.5;
    int last, before;
};

struct Lit {
    std::vector<char> pixels = std::vector<char>(picture * picture, 0);
    long long points = 0;
    void put(point p) {
        pixels[static_cast<std::size_t>(p.y * picture + p.x)] = 1;
        ++points;
    }
    long long count() const { return std::count(pixels.begin(), pixels.end(), 1); }
    // Lit pixels in each tenth by tenth of the picture.
    std::vector<long long> blocks() const {
        std::vector<long long> b(100, 0);
        for (int y = 0; y < picture; ++y)
            for (int x = 0; x < picture; ++x) b[static_cast<std::size_t>(y / 20 * 10 + x / 20)] += pixels[y * picture + x];
        return b;
    }
};

}  // namespace

// As many points of the view drawn from the structure as the plain run
// put there: as many pixels lit, in the same places.
void expect_as_plain(const Game& game, const Lit& plain, const std::string& what) {
    ASSERT_GE(plain.points, 30000) << what;
    ZoomMover mover(game, nullptr, picture);
    ASSERT_FALSE(mover.plain_run());
    std::vector<Move> moves(static_cast<std::size_t>(plain.points));
    point unused{0, 0};
    mover.fill(moves.data(), static_cast<int>(moves.size()), unused);
    Lit zoomed;
    for (const Move& m : moves) {
        ASSERT_TRUE(m.at.x >= 0 && m.at.y >= 0 && m.at.x < picture && m.at.y < picture) << what;
        zoomed.put(m.at);
    }
    const double lit = static_cast<double>(plain.count());
    EXPECT_NEAR(static_cast<double>(zoomed.count()), lit, 0.03 * lit) << what;
    const std::vector<long long> a = plain.blocks(), b = zoomed.blocks();
    long long apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i) apart += std::abs(a[i] - b[i]);
    EXPECT_LT(static_cast<double>(apart), 0.06 * lit) << what;
}

TEST(Zoom, AViewIsThePictureALongPlainRunGivesThere) {
    // No rule, a rule of the last move, one of the last two.
    for (const char* settings : {"v=3", "preset=square_1", "v=5 r=1/phi", "v=5 rule=not-last-two"})
        for (const int zoom : {8, 64}) {
            // Centred on a point of the picture.
            PlainGame g(read_settings(settings).game);
            for (int i = 0; i < 1000; ++i) g.step();
            char view[80];
            std::snprintf(view, sizeof view, " view=%.3f,%.3f,%d", g.x, g.y, zoom);
            const Game game = read_settings(std::string(settings) + view).game;
            ASSERT_FALSE(game.view.whole());
            const ViewFrame frame = ViewFrame::of(game.view, picture);
            // Long enough for some 30,000 points in the view.
            Lit plain;
            for (long long i = 0; plain.points < 30000 && i < 100'000'000; ++i) {
                g.step();
                point p;
                if (frame.pixel(g.x, g.y, picture, p)) plain.put(p);
            }
            expect_as_plain(game, plain, settings + std::string(view));
        }
}

// A game of maps, against its own plain moves on a page as large as the
// whole picture would be at the view's magnification.
TEST(Zoom, AViewOfMapsIsTheirPlainRunsThere) {
    for (const char* settings : {"preset=fern", "preset=dragon"})
        for (const int zoom : {8, 64}) {
            const Game whole = read_settings(settings).game;
            Mover centre(whole, nullptr);
            point at = whole.start;
            for (int i = 0; i < 3000; ++i) centre.step(at);
            // On a multiple of 5/8 of a pixel, where the view's pixels are the large page's.
            char view[80];
            std::snprintf(view, sizeof view, " view=%.3f,%.3f,%d", std::round(at.x / 0.625) * 0.625,
                          std::round(at.y / 0.625) * 0.625, zoom);
            const Game game = read_settings(std::string(settings) + view).game;
            const ViewFrame frame = ViewFrame::of(game.view, picture);
            const int left = static_cast<int>(std::lround(frame.left * frame.scale)),
                      top = static_cast<int>(std::lround(frame.top * frame.scale));
            ASSERT_NEAR(frame.left * frame.scale, left, 1e-6);
            Mover large(whole, nullptr, picture * zoom);
            point p = large.scaled(whole.start);
            for (int i = 0; i < 1000; ++i) large.step(p);
            Lit plain;
            for (long long i = 0; plain.points < 30000 && i < 100'000'000; ++i) {
                large.step(p);
                const point v{p.x - left, p.y - top};
                if (p.x >= 0 && v.x >= 0 && v.y >= 0 && v.x < picture && v.y < picture) plain.put(v);
            }
            expect_as_plain(game, plain, settings + std::string(view));
        }
}

// The copies of the whole, for every preset: one a target (or map) in its
// colour, then one a pair in the colour the last two give; a vertex's copy
// keeps the vertex, a copy's copy lies on the copy.
TEST(Zoom, EveryPresetsCopiesAtTwoLevels) {
    const ColouringRow* last_two = nullptr;
    for (const ColouringRow& row : colouring_table)
        if (std::string(row.name) == "last-two") last_two = &row;
    ASSERT_NE(last_two, nullptr);
    for (const Preset& p : preset_table) {
        const Game game = read_settings(std::string("preset=") + p.name).game;
        const int n = choice_count(game);
        const std::vector<Copy> one = copies(game, 1), two = copies(game, 2);
        const std::vector<std::array<double, 2>> whole = outline(game);
        ASSERT_EQ(one.size(), static_cast<std::size_t>(n)) << p.name;
        ASSERT_EQ(two.size(), static_cast<std::size_t>(n * n)) << p.name;
        ASSERT_GE(whole.size(), 3u) << p.name;
        for (int t = 0; t < n; ++t) {
            EXPECT_EQ(one[t].colour, target_colour(t)) << p.name;
            ASSERT_EQ(one[t].outline.size(), whole.size());
            if (game.maps.empty() && t < static_cast<int>(whole.size())) {
                EXPECT_NEAR(one[t].outline[t][0], whole[t][0], 1e-9) << p.name << " keeps its vertex";
                EXPECT_NEAR(one[t].outline[t][1], whole[t][1], 1e-9) << p.name;
            }
            for (int u = 0; u < n; ++u) {
                const Copy& c = two[static_cast<std::size_t>(t * n + u)];
                EXPECT_EQ(c.colour, last_two->colour(t, u, n, 0)) << p.name;
                if (game.maps.empty() && u < static_cast<int>(whole.size())) {
                    EXPECT_NEAR(c.outline[u][0], one[t].outline[u][0], 1e-9) << p.name << " on its copy";
                    EXPECT_NEAR(c.outline[u][1], one[t].outline[u][1], 1e-9) << p.name;
                }
            }
        }
    }
}

// A segment clipped to a picture 100 pixels a side (and a margin round it).
TEST(Zoom, SegmentsAreClippedToThePicture) {
    struct Case {
        double ax, ay, bx, by;
        int margin;
        bool kept;
        double cax, cay, cbx, cby;  // what is kept
    };
    const Case cases[] = {
        {10, 20, 30, 40, 0, true, 10, 20, 30, 40},
        {-100, 50, 200, 50, 0, true, 0, 50, 100, 50},
        {200, 50, -100, 50, 0, true, 100, 50, 0, 50},
        {50, -50, 50, 150, 2, true, 50, -2, 50, 102},
        {-50, -50, 150, 150, 0, true, 0, 0, 100, 100},
        {-50, 10, -10, 90, 0, false, 0, 0, 0, 0},
        {10, 120, 90, 120, 0, false, 0, 0, 0, 0},
        {-1e12, 50, 1e12, 50, 0, true, 0, 50, 100, 50},
        {10, 50, 10.5, 150, 0, true, 10, 50, 10.25, 100},  // nearly upright: less than a pixel across
    };
    for (const Case& c : cases) {
        double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
        ASSERT_EQ(clip_segment(ax, ay, bx, by, 100, c.margin), c.kept) << c.ax << "," << c.ay;
        if (!c.kept) continue;
        EXPECT_NEAR(ax, c.cax, 1e-6) << c.ax << "," << c.ay;
        EXPECT_NEAR(ay, c.cay, 1e-6) << c.ax << "," << c.ay;
        EXPECT_NEAR(bx, c.cbx, 1e-6) << c.ax << "," << c.ay;
        EXPECT_NEAR(by, c.cby, 1e-6) << c.ax << "," << c.ay;
    }
}
