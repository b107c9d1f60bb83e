/*
 * Turns a Game value into what its moves need: the targets, their letters, the bit mask a rule
 * forbids and the rows of three constant tables. Vertices come from the look, the placed points or
 * a regular polygon; targets() then appends the centre and after it the midpoints, an index order
 * that the lettering and the places round the polygon both build on. Rules that speak of places
 * are asked in places, and forbidden_after translates the answer back into target indices. Nothing
 * is cached: results are worked out again from the game at each call.
 */
#include "game.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "moves/polygons.h"

namespace explore {

namespace {

// One bit a target, so that a rule can forbid several by or-ing them. With at most 25 targets the
// shift stays inside 32 bits.
std::uint32_t only(int t) { return 1u << t; }
// The target `steps` round from t, of n.
std::uint32_t round_from(int t, int steps, int n) { return only((t + steps) % n); }

// clang-format off
constexpr auto rule_rows = std::to_array<RuleRow>({
    {"none", "Any target", "Any target may come next, every time.",
     0, [](int, int, int, int) { return 0u; }, true},
    {"not-last", "Not the last again", "Never the same target twice in a row.",
     1, [](int, int t, int, int) { return only(t); }, true},
    {"not-before-last", "Not two moves back", "Never the target chosen two moves back.",
     2, [](int back, int t, int, int) { return back == 2 ? only(t) : 0u; }, true},
    {"not-opposite", "Not opposite", "Never the target across the polygon from the last (with an odd count, neither of the two across; midpoints count, the centre is across from none); polygons only.",
     1, [](int, int t, int n, int) { return round_from(t, n / 2, n) | (n % 2 ? round_from(t, n / 2 + 1, n) : 0u); }, false,
     false, false, 0, nullptr, true},
    {"not-neighbour", "Not a neighbour", "Never a target next to the last one round the polygon, on either side (midpoints count, the centre is next to none); polygons only.",
     1, [](int, int t, int n, int) { return round_from(t, 1, n) | round_from(t, n - 1, n); }, false,
     false, false, 0, nullptr, true},
    {"not-round", "Not k round", "Never the target k places on from the last one, round the polygon the way its letters run (midpoints count, the centre is on none; of maps: k on in their order).",
     1, [](int, int t, int n, int k) { return round_from(t, k, n); }, true, true, false, 0, nullptr, true},
    {"not-last-two", "Not the last two", "Never either of the last two targets chosen.",
     2, [](int, int t, int, int) { return only(t); }, true, false, false, 3, "not-last"},
    {"avoid-region", "Avoid the region", "Never land inside the blue region: a jump that would is tried again; polygons only.",
     0, [](int, int, int, int) { return 0u; }, false, false, true},
});

// The row order matters, as a Colouring is an index into it. In the hits row a count of 0 gets
// colour 8, where hits_colour would give 12; 8 hits halve three times and give 6.
constexpr auto colouring_rows = std::to_array<ColouringRow>({
    {"one", "Every pixel in one colour.",
     false, [](int, int, int, std::uint32_t) { return 8; }},
    {"target", "Each pixel in the colour of the target or map that put it there.",
     false, [](int t, int, int, std::uint32_t) { return target_colour(t); }},
    {"hits", "Darker the more often a pixel is hit: each shade twice the hits of the one before.",
     true, [](int, int, int, std::uint32_t hits) { return hits == 0 ? 8 : hits_colour(hits); }},
    {"last-two", "Each pixel in a colour for the last two targets or maps, in order.",
     false, [](int t, int previous, int n, std::uint32_t) { return pair_colour(previous, t, n); }},
});

// Rows stand in the order of the Look enum: row_of indexes by the value and never compares the
// look field.
constexpr auto look_rows = std::to_array<LookRow>({
    {Look::plain, "plain", false, min_vertices, max_vertices},
    {Look::square, "square", true, 0, 0},
    {Look::pentagon, "pentagon", true, 0, 0},
    {Look::nebunie, "nebunie", true, 0, 0},
    {Look::sierpinski_3, "sierpinski-3", false, 3, 3},
    {Look::sierpinski_N, "sierpinski-n", false, 4, 10},
});
// clang-format on

static_assert(std::all_of(rule_rows.begin(), rule_rows.end(), [](const RuleRow& r) { return r.history <= max_history; }));

}  // namespace

// constinit makes the compiler insist on constant initialisation, so other files' static
// initialisers can already read the tables.
constinit const std::span<const RuleRow> rule_table{rule_rows};
constinit const std::span<const ColouringRow> colouring_table{colouring_rows};
constinit const std::span<const LookRow> look_table{look_rows};

// The index is not checked: a Rule has to be below rule_table.size().
const RuleRow& row_of(Rule rule) { return rule_table[static_cast<int>(rule)]; }
const ColouringRow& row_of(Colouring colouring) { return colouring_table[static_cast<int>(colouring)]; }

const ColouringRow& colouring_of(const Game& game) {
    // Static, because a reference to it is returned.
    static constexpr ColouringRow by_point{"target", "Each pixel in the colour of the point it jumped towards.", false,
                                           [](int t, int, int, std::uint32_t) { return point_colour(t); }};
    const ColouringRow& row = row_of(game.colouring);
    // Compared as string_view, since == on two char pointers would compare addresses.
    return game.look == Look::sierpinski_N && std::string_view(row.name) == by_point.name ? by_point : row;
}
const LookRow& row_of(Look look) { return look_table[static_cast<int>(look)]; }

// Page y grows downwards, so -pi/2 points to the top and a falling angle runs left from there. For
// n = 4 the first angle is -135 degrees, giving (217, 217), and the next vertex is (217, 783).
std::vector<point> regular_polygon(int n) {
    std::vector<point> v;
    // An even count stands on an edge, an odd one on a vertex.
    const double first = -std::numbers::pi / 2 - (n % 2 ? 0 : std::numbers::pi / n);
    for (int i = 0; i < n; ++i) {
        const double angle = first - 2 * std::numbers::pi * i / n;
        v.push_back({static_cast<int>(std::lround(500 + 400 * std::cos(angle))),
                     static_cast<int>(std::lround(500 + 400 * std::sin(angle)))});
    }
    return v;
}

namespace {

// The square and pentagon looks ignore both placed and the vertex number; elsewhere placed points
// win over the regular polygon.
std::vector<point> vertices(const Game& game) {
    switch (game.look) {
        case Look::square:
        case Look::nebunie: return {square.vertices, square.vertices + square.count};
        case Look::pentagon: return {pentagon.vertices, pentagon.vertices + pentagon.count};
        default: return game.placed.empty() ? regular_polygon(game.vertices) : game.placed;
    }
}

}  // namespace

namespace {

// The pentagon drawing's corners run anticlockwise on the page; a regular
// pentagon is that very pentagon.
constexpr int lettered_as_drawn = 5;

// True only where the vertices are a regular polygon, which lets letter_of take game.vertices as
// their count.
bool lettered_clockwise(const Game& game) {
    return game.look == Look::plain && game.placed.empty() && game.maps.empty() &&
           game.vertices != lettered_as_drawn;
}

}  // namespace

// On a square, vertices 0, 1, 2, 3 get letters 0, 3, 2, 1. Applying it twice gives t back, and
// target_of_letter relies on that.
int letter_of(const Game& game, int t) {
    if (!lettered_clockwise(game)) return t;
    // The polygon is made going the other way: vertex i is lettered n - i
    // (A staying first), and the midpoint after vertex i, which lies
    // between letters n - i - 1 and n - i, is the (n - i - 1)th.
    const int n = game.vertices, midpoints = n + (game.centre ? 1 : 0);
    if (t < n) return (n - t) % n;
    if (t < midpoints || !game.midpoints) return t;
    // For a square with its centre the midpoints start at 5: target 5 gets letter 5 + (4 - 0 - 1)
    // = 8, and target 8 gets 5.
    return midpoints + (n - (t - midpoints) - 1);
}

std::vector<int> places_round(const Game& game) {
    std::vector<int> places;
    if (!game.maps.empty()) {
        for (int i = 0; i < static_cast<int>(game.maps.size()); ++i) places.push_back(i);
        return places;
    }
    // With midpoints the vertices take the even places and the midpoints the odd ones. On a
    // square, vertex 1 has letter 3 and so place 6; the midpoint between it and vertex 0 has place
    // 7, which wraps round to place 0.
    const int n = vertex_count(game), apart = game.midpoints ? 2 : 1, midpoints = n + (game.centre ? 1 : 0);
    for (int i = 0; i < n; ++i) places.push_back(apart * letter_of(game, i));
    if (game.centre) places.push_back(-1);
    if (game.midpoints)
        for (int i = midpoints; i < midpoints + n; ++i) places.push_back(2 * (letter_of(game, i) - midpoints) + 1);
    return places;
}

// A square with its centre has places 0, 3, 2, 1, -1 and a ring of 4. After target 1, at place 3,
// the not-opposite rule forbids place (3 + 2) % 4 = 1, which is target 3, so the mask is 8.
// Counting the centre in the ring would shift the opposite place.
std::uint32_t forbidden_after(const RuleRow& rule, const std::vector<int>& places, int back, int t, int k) {
    const int n = static_cast<int>(places.size());
    if (!rule.round_the_polygon) return rule.forbids(back, t, n, k);
    if (places[t] < 0) return 0;
    const int ring = static_cast<int>(std::count_if(places.begin(), places.end(), [](int p) { return p >= 0; }));
    const std::uint32_t round = rule.forbids(back, places[t], ring, k);
    std::uint32_t forbidden = 0;
    for (int u = 0; u < n; ++u)
        if (places[u] >= 0 && (round >> places[u] & 1)) forbidden |= 1u << u;
    return forbidden;
}

int vertex_count(const Game& game) {
    return game.maps.empty() ? static_cast<int>(vertices(game).size()) : static_cast<int>(game.maps.size());
}

int choice_count(const Game& game) {
    return game.maps.empty() ? static_cast<int>(targets(game).size()) : static_cast<int>(game.maps.size());
}

// With no maps, or maps that fly apart, there is no box and the default frame is used.
Frame frame_of(const Game& game) {
    const std::optional<Box> box = attractor_box(game.maps);
    return box ? fit(*box) : Frame{};
}

std::vector<point> targets(const Game& game) {
    if (!game.maps.empty()) return {};
    std::vector<point> t = vertices(game);
    // Taken before the centre is appended, so that the average and the midpoints run over the
    // vertices alone.
    const int n = static_cast<int>(t.size());
    if (game.centre) {
        long sx = 0, sy = 0;
        for (int i = 0; i < n; ++i) sx += t[i].x, sy += t[i].y;
        // Whole-number division drops the fraction: a sum of 1501 over 3 vertices gives 500.
        t.push_back({static_cast<int>(sx / n), static_cast<int>(sy / n)});
    }
    // The modulo closes the polygon, pairing the last vertex with the first.
    if (game.midpoints)
        for (int i = 0; i < n; ++i) t.push_back(halfway(t[i], t[(i + 1) % n]));
    return t;
}

}  // namespace explore
