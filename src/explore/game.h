// A chaos game as a value: where the point may jump to, how far, which
// targets a rule forbids, how pixels are coloured, how many moves, the random
// seed and the starting point. The settings text (settings.h) reads and
// writes it; play.h draws it.
#pragma once

#include <array>
#include <iterator>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/kit.h"
#include "maps.h"

namespace explore {

inline constexpr int min_vertices = 3, max_vertices = 12;
// Vertices, the centre and a midpoint per edge.
inline constexpr int max_targets = 2 * max_vertices + 1;
inline constexpr int min_moves = 1000, max_moves = 100000000;

// The jump, as the fraction of the way to the target in 1/65536ths.
inline constexpr int jump_one = 65536;
inline constexpr int jump_half = jump_one / 2;
inline constexpr int min_jump = 3277, max_jump = 62259;  // 0.05 and 0.95

// A rule, a colouring: the index of its row in rule_table, colouring_table.
// The first row of each is a game's own unless it says otherwise.
enum class Rule : std::uint8_t {};
enum class Colouring : std::uint8_t {};

// The most moves back a rule may look.
inline constexpr int max_history = 8;

struct RuleRow {
    const char* name;         // in the settings text
    const char* title;        // on the explorer's controls
    const char* description;  // one line, for a learner
    // The targets (or maps) it forbids for the next move because the move
    // `back` moves before it (1: the last) went towards t, of n, for each
    // back from 1 to `history`; k is the game's k.
    int history;
    std::uint32_t (*forbids)(int back, int t, int n, int k);
    bool on_maps;                   // false: it speaks of a polygon's shape, or its page
    bool uses_k = false;            // k, from 1 to n - 1, is one of its settings
    bool keeps_off_region = false;  // no move lands inside the region read from nebunie.in
    int least_maps = 0;             // with fewer maps the rule named
    const char* with_fewer_maps = nullptr;  // is played instead
    // `forbids` speaks of places round the polygon: t and its result are
    // places (see places_round), n their count; the centre stands on none.
    bool round_the_polygon = false;
};
extern const std::span<const RuleRow> rule_table;

struct ColouringRow {
    const char* name;
    const char* description;
    bool counts_hits;  // each pixel's hits are counted for it
    // The colour of the pixel a move towards t plots, of n targets or maps:
    // `previous` is the one the move before went towards (t for the first
    // move), `hits` how often the pixel was hit with this move (0 where not
    // counted, or off the square).
    int (*colour)(int t, int previous, int n, std::uint32_t hits);
};
extern const std::span<const ColouringRow> colouring_table;

// The page around the moves: the explorer's own, or that of a drawing. The
// drawings' squares and pentagon fix the targets; their triangles need three
// placed points, or four to ten.
enum class Look { plain, square, pentagon, nebunie, sierpinski_3, sierpinski_N };
struct LookRow {
    Look look;
    const char* name;
    bool figure;                 // the drawing's own square or pentagon are its targets
    int min_placed, max_placed;  // else this many placed points
};
extern const std::span<const LookRow> look_table;

// The part of the whole page a picture shows: the centre in billionths of
// a page pixel, the magnification in thousandths. The whole page is the
// default, and a picture of it is the plain game's.
inline constexpr std::int64_t view_unit = 1'000'000'000;  // a page pixel
inline constexpr std::int64_t zoom_unit = 1000;            // no magnification
inline constexpr std::int64_t max_zoom = 1'000'000 * zoom_unit;
inline constexpr int max_copy_levels = 2;
struct View {
    std::int64_t x = 500 * view_unit, y = 500 * view_unit;
    std::int64_t zoom = zoom_unit;

    bool whole() const { return zoom == zoom_unit; }
    bool operator==(const View&) const = default;
};

struct Game {
    std::vector<AffineMap> maps;  // 2 to 12 maps instead of targets, or none
    int vertices = 3;             // a regular polygon, when nothing is placed
    std::vector<point> placed;  // or these points, 3 to 12 of them
    bool centre = false;        // the vertices' centre is a target too
    bool midpoints = false;     // and each edge's midpoint
    int jump = jump_half;
    Rule rule{};
    int k = 2;           // for a rule that uses k: 1 to the vertex count - 1
    int not_first = -1;  // the letter of a target the first move may not choose (0: A)
    Colouring colouring{};
    int moves = 100001;
    std::uint32_t seed = 1;
    std::uint64_t skip = 0;  // random values drawn after the seed before the first move
    point start{500, 500};
    int pause_at = -1;  // the move its build-up pauses at, shown once made (its i); -1: none
    Look look = Look::plain;
    View view;
    // The copies of the whole drawn over the explorer's picture: none, those
    // of one move, or of two.
    int copies = 0;

    bool operator==(const Game&) const = default;
};

// The targets in order: the vertices, the centre, the midpoints (none in a
// game of maps).
std::vector<point> targets(const Game& game);
// The letter target t is shown and named by (0: "A"), and the target of a
// letter: the same map both ways. Placed targets, maps and a drawing's
// polygon are lettered in their order. A regular polygon's vertices are
// lettered clockwise from the first, as the square drawing's corners run,
// but for the pentagon: it is the pentagon drawing's own and lettered as
// that one is, anticlockwise. The centre comes after the vertices, then the
// midpoints, from the one after A, the way the vertices run. The targets
// stay in their order, which the random numbers choose from: the letters
// change no picture.
int letter_of(const Game& game, int t);
inline int target_of_letter(const Game& game, int letter) { return letter_of(game, letter); }
// Where each target stands round the polygon, for the rules that speak of
// places: the vertices and the edges' midpoints in one ring, in the
// letters' order (a vertex, the midpoint of the edge after it, the next
// vertex ...), the centre on none (-1), so that it is next to and across
// from nothing. The maps of a game of maps stand in their order.
std::vector<int> places_round(const Game& game);
// What `rule` forbids for the next move because the move `back` moves before
// went towards target t, of targets standing at `places`.
std::uint32_t forbidden_after(const RuleRow& rule, const std::vector<int>& places, int back, int t, int k);
// The vertices, or the maps.
int vertex_count(const Game& game);
// What each move chooses among: the targets, or the maps.
int choice_count(const Game& game);
// Where a game of maps lies on the page: its attractor fitted.
Frame frame_of(const Game& game);

// The regular polygon of n vertices round the page's centre, radius 400,
// going left from the top (anticlockwise on the page): an odd count has a
// vertex at the top, an even count an edge.
std::vector<point> regular_polygon(int n);

const RuleRow& row_of(Rule rule);
const ColouringRow& row_of(Colouring colouring);
const LookRow& row_of(Look look);

// The colour of a pixel the move towards target t plots, coloured by target:
// in turn, the palette's colours of at least 3 : 1 against the page's cyan.
inline constexpr int target_colours[] = {4, 1, 6, 0, 8};
constexpr int target_colour(int t) { return target_colours[t % std::size(target_colours)]; }
// The N-point drawing's own, which its look keeps: one a point from red on.
constexpr int point_colour(int t) {
    constexpr int colours[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1, 2, 14, 15};
    return colours[t % 15];
}
// Coloured by the last two targets: a colour for each pair.
constexpr int pair_colour(int before, int last, int n) { return point_colour(before * n + last); }
// Of a pixel hit `hits` times, coloured by hits: darker at each doubling,
// from 1 hit to hits_shade_count or more, each shade darker than the one before.
inline constexpr int hits_shades[] = {12, 13, 4, 6, 8, 0};
inline constexpr int hits_shade_count = static_cast<int>(std::size(hits_shades));
constexpr int hits_colour(std::uint32_t hits) {
    int level = 0;
    while (hits > 1 && level < hits_shade_count - 1) hits >>= 1, ++level;
    return hits_shades[level];
}
// The colouring a game plays with: by target on the N-point look is the
// drawing's own colours.
const ColouringRow& colouring_of(const Game& game);

}  // namespace explore
