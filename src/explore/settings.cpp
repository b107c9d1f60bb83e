/*
 * Turns a text of key=value words into a Game and writes a Game back as such words. One Reader
 * does the reading: words splits the text, word applies its settings in order, so that a later one
 * overrides an earlier, and settle then checks the settings that depend on one another. Bad input
 * does not fail the reading: a value is clamped, replaced or ignored, and a note says so.
 * normalise sends a Game made elsewhere through the same settle, after clamping its numbers. The
 * writers at the end use the forms the Reader takes back, so a change to a format has to be made
 * on both sides.
 */
#include "settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <cstdlib>
#include <vector>

namespace explore {

namespace {

// clang-format off
constexpr auto preset_rows = std::to_array<Preset>({
    {"sierpinski_3", "Sierpinski's Triangle (3 points)", "look=sierpinski-3 pts=500,150;150,850;850,850 moves=100001", "Halfway to one of three corners, again and again: a triangle of triangles."},
    {"sierpinski_N", "Sierpinski's Triangle (N points)", "look=sierpinski-n pts=500,150;850,400;700,850;300,850;150,400 colour=target moves=100001", "Halfway to one of five placed points, each colouring the pixels it draws."},
    {"square_1", "Restricted Chaos Game Square 1", "look=square rule=not-last not-first=A moves=100001", "A square's corners, never the same one twice in a row."},
    {"square_2", "Restricted Chaos Game Square 2", "look=square rule=not-round k=3 not-first=D moves=100001", "A square's corners, never the one just before the last, going round."},
    {"square_3", "Restricted Chaos Game Square 3", "look=square rule=not-round k=2 not-first=D moves=100001", "A square's corners, never the one across from the last."},
    {"pentagon_1", "Restricted Chaos Game Pentagon 1", "look=pentagon rule=not-last not-first=A moves=150001", "A pentagon's corners, never the same one twice in a row."},
    {"pentagon_2", "Restricted Chaos Game Pentagon 2", "look=pentagon rule=not-neighbour not-first=A moves=100001", "A pentagon's corners, never a neighbour of the last."},
    {"nebunie", "Yo, I heard you like fractals", "look=nebunie rule=avoid-region moves=200001", "A square's corners, never landing in the region read from a file."},
    {"triangle", "Triangle", "v=3 moves=1e5", "The first chaos game: halfway to one of three corners."},
    {"pentagon-phi", "Pentagon at 1/phi", "v=5 r=1/phi moves=1e6", "At the golden jump a pentagon's copies just touch."},
    {"hexagon-centre", "Hexagon with its centre", "v=6 centre=1 r=2/3 colour=target moves=1e6", "Two thirds of the way to a corner or the centre: a snowflake."},
    {"carpet", "Square carpet", "v=4 mid=1 r=2/3 colour=hits moves=1e6", "Two thirds of the way to a corner or an edge's middle: Sierpinski's carpet."},
    {"cross", "Square cross", "v=4 centre=1 r=2/3 moves=1e6", "Two thirds of the way to a corner or the centre: Vicsek's cross."},
    {"square-not-2-round", "Square, not 2 round", "v=4 rule=not-round k=2 colour=target moves=1e6", "Never the corner across: the square fills with smaller squares."},
    {"pentagon-not-neighbour", "Pentagon, no neighbour", "v=5 rule=not-neighbour colour=hits moves=1e6", "Never a neighbour of the last corner: a star of pentagons."},
    {"hexagon-not-last-two", "Hexagon, not the last two", "v=6 rule=not-last-two colour=target moves=1e6", "Never either of the last two corners: a lace of hexagons."},
    {"fern", "Barnsley's fern", "maps=0,0,0,0.16,0,0,0.01/0.85,0.04,-0.04,0.85,0,1.6,0.85/0.2,-0.26,0.23,0.22,0,1.6,0.07/-0.15,0.28,0.26,0.24,0,0.44,0.07 colour=target moves=1e6", "Four maps: the stem, the fern made smaller and bent, and the two lowest fronds."},
    {"dragon", "Heighway's dragon", "maps=0.5,-0.5,0.5,0.5,0,0/-0.5,-0.5,0.5,-0.5,1,0 colour=target moves=1e6", "A strip folded in half again and again: two maps, each a quarter turn and a shrink."},
    {"levy-c", "Levy's C curve", "maps=0.5,-0.5,0.5,0.5,0,0/0.5,0.5,-0.5,0.5,0.5,0.5 colour=target moves=1e6", "Each line made into two at a right angle, for ever."},
    {"koch", "Koch's curve", "maps=0.333333,0,0,0.333333,0,0/0.166667,-0.288675,0.288675,0.166667,0.333333,0/0.166667,0.288675,-0.288675,0.166667,0.5,0.288675/0.333333,0,0,0.333333,0.666667,0 colour=target moves=1e6", "Four copies a third the size, the middle two raised into a peak."},
    {"maple-leaf", "Maple leaf", "maps=0.14,0.01,0,0.51,-0.08,-1.31,0.1/0.43,0.52,-0.45,0.5,1.49,-0.75,0.35/0.45,-0.49,0.47,0.47,-1.62,-0.74,0.35/0.49,0,0,0.51,0.02,1.62,0.2 colour=target moves=1e6", "A stem and three turned copies of the leaf make the leaf."},
    {"tree", "Fractal tree", "maps=0,0,0,0.5,0,0,0.05/0.42,-0.42,0.42,0.42,0,0.2,0.4/0.42,0.42,-0.42,0.42,0,0.2,0.4/0.1,0,0,0.1,0,0.2,0.15 colour=target moves=1e6", "A trunk and two turned copies of the tree for its branches."},
    {"spiral", "Spiral", "maps=0.787879,-0.424242,0.242424,0.859848,1.758647,1.408065,0.9/-0.121212,0.257576,0.151515,0.05303,-6.721654,1.377236,0.05/0.181818,-0.136364,0.090909,0.181818,6.086107,1.568035,0.05 colour=target moves=1e6", "One map turns and shrinks the spiral a little; two more hang small spirals on it."},
    {"crystal", "Crystal", "maps=0.69697,-0.481061,-0.393939,-0.662879,2.147003,10.310288,0.747826/0.090909,-0.443182,0.515152,-0.094697,4.286558,2.925762,0.252174 colour=target moves=1e6", "Two maps, one of them a mirror: the points grow into a crystal."},
    {"twin-dragon", "Twin dragon", "maps=0.5,-0.5,0.5,0.5,0,0/0.5,-0.5,0.5,0.5,0.5,0.5 colour=target moves=1e6", "Two dragons back to back tile the plane: the same turn and shrink, moved apart."},
    {"sierpinski-carpet", "Sierpinski's carpet, as maps", "maps=0.333333,0,0,0.333333,0,0/0.333333,0,0,0.333333,0.333333,0/0.333333,0,0,0.333333,0.666667,0/0.333333,0,0,0.333333,0,0.333333/0.333333,0,0,0.333333,0.666667,0.333333/0.333333,0,0,0.333333,0,0.666667/0.333333,0,0,0.333333,0.333333,0.666667/0.333333,0,0,0.333333,0.666667,0.666667 colour=target moves=1e6", "Eight copies a third the size, the middle one left out."},
    {"sierpinski-maps", "Sierpinski's triangle, as maps", "maps=0.5,0,0,0.5,0,0/0.5,0,0,0.5,0.5,0/0.5,0,0,0.5,0.25,0.433013 colour=target moves=1e6", "Halfway to a corner is a map that halves the plane about it: three of them."},
});
// clang-format on

}  // namespace

// Set at compile time, so that code run while other static objects are being built can already
// search the table.
constinit const std::span<const Preset> preset_table{preset_rows};

// Compares whole names, capitals included. The pointer is into the static table, so it stays valid
// for the whole run; null says that no preset has the name.
const Preset* find_preset(std::string_view name) {
    for (const Preset& p : preset_table)
        if (name == p.name) return &p;
    return nullptr;
}

namespace {

// Measured in word, which charges a word its length and one separator; the words of a preset are
// charged too.
constexpr std::size_t max_text = 4096;
// Between placed points: the first is written, needing no quotes in a
// shell; both are read.
constexpr const char* point_separators = "/;";
// Random values skipped: more than a program's run draws in years.
constexpr long long max_skip = 1'000'000'000'000'000LL;
// How many notes changes() spells out before it gives the number of the rest.
constexpr int max_said = 4;

// A jump that has a name. Its number is in 1/65536ths and is matched exactly by write_jump and
// within_ranges, so the reader must store this very number.
struct NamedJump {
    const char* name;
    int jump;
};
// Rounded from 1/2, 1/3, 2/3 and 1/φ = 0.6180339887.
constexpr NamedJump named_jumps[] = {{"1/3", 21845}, {"1/2", jump_half}, {"1/phi", 40503}, {"2/3", 43691}};

// A decimal with its thousandths as 1/65536ths; how the jump's decimals are
// kept, so that each reads back as it was written.
int jump_of_thousandths(int thousandths) { return (thousandths * jump_one + 500) / 1000; }

// A decimal such as 250.125 or 1e6 times 10^places, rounded; nothing when it
// is none. Values beyond 10^13 are kept at 10^13.
std::optional<std::int64_t> decimal(std::string_view text, int places) {
    // The digits without their point, whose place is kept as the number of digits before it:
    // 250.125 becomes 250125 with point 3.
    std::string digits;
    int point = -1, exponent = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Digits past the fortieth are passed over, so that a long text does not grow the
            // string.
            if (digits.size() < 40) digits += c;
        } else if (c == '.' && point < 0) {
            point = static_cast<int>(digits.size());
        } else {
            // A second point, a sign or a letter ends the digits. Unless it is the e of an
            // exponent, the test for text left over then refuses the whole value.
            break;
        }
    }
    // An empty text and a lone point end here.
    if (digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t first = ++i;
        // Capped at 99, which keeps the sum from overflowing and still carries a number of 1 or
        // more far past the largest value kept. A signed exponent such as e-3 has no digit after
        // the e and is refused below.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 99);
        if (i == first) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // The digits kept: the whole part and `places` decimals, the next rounds.
    const int whole = (point < 0 ? static_cast<int>(digits.size()) : point) + exponent;
    constexpr std::int64_t most = 10'000'000'000'000;
    std::int64_t value = 0;
    // Zeros stand in where the digits run out. 250.125 at 9 places has 3 whole digits, so 12 are
    // taken: 250125 and six zeros. 1e6 at 3 places takes 1 + 6 + 3 = 10 digits, giving 1000000000.
    for (int d = 0; d < whole + places; ++d) {
        value = value * 10 + (d < static_cast<int>(digits.size()) ? digits[d] - '0' : 0);
        // Leaving here keeps value at 10^13 or less before the next multiplication, which
        // therefore fits 64 bits.
        if (value > most) return most;
    }
    // The first digit not taken decides the rounding: 0.0005 at 3 places takes 0000, sees the 5
    // and gives 1.
    if (whole + places >= 0 && whole + places < static_cast<int>(digits.size()) && digits[whole + places] >= '5')
        ++value;
    // Rounding up may have gone one past the largest value.
    return std::min(value, most);
}

// A value in 10^-places units as written: the decimals it needs, no more.
std::string write_decimal(std::int64_t value, int places) {
    // Counts on a value of zero or more, since the remainder below must not be negative.
    std::int64_t one = 1;
    for (int i = 0; i < places; ++i) one *= 10;
    std::string s = std::to_string(value / one);
    // Adding `one` puts a 1 before the fraction, which keeps its leading zeros until substr cuts
    // the 1 off. 1050 at 3 places gives 1050, then 050, then 05 once trimmed: 1.05.
    std::string fraction = std::to_string(value % one + one).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? s : s + "." + fraction;
}

// A view's centre is held as a whole number of billionths of a page pixel, its magnification in
// thousandths. Both must agree with view_unit and zoom_unit, which settle_view mixes with the
// numbers read at these places.
constexpr int view_places = 9, zoom_places = 3;

// The decimals a view's centre keeps: a hundredth of a pixel of the view
// or finer.
int centre_places(std::int64_t zoom) {
    // Counts the whole digits of the magnification and adds two: x1 keeps 3 decimals, x250 keeps
    // 5, and x1000000 reaches the 9 that a centre can hold.
    int digits = 1;
    for (std::int64_t z = zoom / zoom_unit; z >= 10; z /= 10) ++digits;
    return std::min(digits + 2, view_places);
}

// The state of one reading: the game as it stands, the notes made so far, and how much text has
// been used. Either words or within_ranges comes first and settle last, since settle judges the
// game as a whole. A Reader serves one reading, as its notes and its count of text are not reset.
class Reader {
public:
    Game game;

    // Adds to both lists: every_change takes all the notes, changes_ the first max_said, while
    // said_ goes on counting for the "and N more" of changes().
    void note(const std::string& what) {
        if (said_ < max_said) changes_ += (changes_.empty() ? "" : "; ") + what;
        every_change += (every_change.empty() ? "" : "; ") + what;
        ++said_;
    }
    std::string every_change;
    // With seven notes this gives the first four and then "; and 3 more".
    std::string changes() const {
        if (said_ <= max_said) return changes_;
        return changes_ + "; and " + std::to_string(said_ - max_said) + " more";
    }

    // Runs of separators are skipped, so word does not see an empty word. word calls back into
    // this for a preset's settings, which is why the position is a local and not a field.
    void words(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && separator(text[i])) ++i;
            // The `end` that stops at a separator becomes the next start; the skip at the top of
            // the loop then passes over it.
            std::size_t end = i;
            while (end < text.size() && !separator(text[end])) ++end;
            if (end > i) word(text.substr(i, end - i));
            i = end;
        }
    }

    // A game's own numbers kept within their ranges (said), as reading
    // them would: the jump to thousandths unless it is a named fraction.
    void within_ranges() {
        // Compares as long long whatever the field's own type, and leaves at once, without a note,
        // when the value is already in range.
        const auto within = [&](const char* key, auto& field, long long lo, long long hi) {
            const long long kept = std::clamp(static_cast<long long>(field), lo, hi);
            if (kept == field) return;
            note(std::string(key) + "=" + std::to_string(field) + " is out of range " + std::to_string(lo) + "-" +
                 std::to_string(hi) + "; using " + std::to_string(kept));
            // The cast back loses nothing, as the bounds passed below fit the fields they are for.
            field = static_cast<std::remove_reference_t<decltype(field)>>(kept);
        };
        // The vertex count and k as the text leaves them where they do not apply.
        if (game.placed.empty() && game.maps.empty() && !row_of(game.look).figure)
            within("v", game.vertices, min_vertices, max_vertices);
        else
            game.vertices = Game{}.vertices;
        // A first bound that does not look at the targets; settle narrows it to one less than the
        // number of corners, once that number is settled.
        if (row_of(game.rule).uses_k)
            within("k", game.k, 1, max_vertices - 1);
        else
            game.k = Game{}.k;
        // Has to come before pause-at, whose upper limit is taken from the clamped number of
        // moves.
        within("moves", game.moves, min_moves, max_moves);
        // A negative pause-at means that there is none, so it is left as it is and not raised to
        // 0.
        if (game.pause_at >= 0) within("pause-at", game.pause_at, 0, game.moves - 1);
        within("copies", game.copies, 0, max_copy_levels);
        within("view zoom", game.view.zoom, zoom_unit, max_zoom);
        within("start", game.start.x, 0, 999);
        within("start", game.start.y, 0, 999);
        if (game.placed.size() > static_cast<std::size_t>(max_vertices)) {
            note("more than 12 points; the first 12 kept");
            game.placed.resize(static_cast<std::size_t>(max_vertices));
        }
        for (point& p : game.placed) within("pts", p.x, 0, 999), within("pts", p.y, 0, 999);
        if (game.maps.size() > static_cast<std::size_t>(max_maps)) {
            note("more than 12 maps; the first 12 kept");
            game.maps.resize(static_cast<std::size_t>(max_maps));
        }
        // The named fractions are finer than thousandths: 1/3 is 21845, but 0.333 gives 21823.
        // Rounding them here would turn 1/3 into 0.333 in the settings written later.
        if (std::none_of(std::begin(named_jumps), std::end(named_jumps),
                         [&](const NamedJump& n) { return n.jump == game.jump; })) {
            // Rounded to the nearest thousandth, then taken back to 65536ths: 16384 gives 250, and
            // 250 gives 16384 again.
            const long long thousandths = (static_cast<long long>(game.jump) * 1000 + jump_one / 2) / jump_one;
            const int kept = jump_of_thousandths(static_cast<int>(std::clamp(thousandths, 50LL, 950LL)));
            // Differs only when the clamp moved the value, so a jump that was merely rounded to
            // thousandths gets no note.
            if (kept != jump_of_thousandths(static_cast<int>(thousandths)))
                note("r=" + write_jump(game.jump) + " is out of range 0.05-0.95; using " + write_jump(kept));
            game.jump = kept;
        }
    }

    // Settings that depend on others are checked once all are read.
    void settle() {
        // First, because maps that stand put the look, the points and the jump back to their
        // defaults, while maps that are refused leave the targets to be checked below.
        settle_maps();
        // The look as it was asked for. game.look may turn plain below, and the notes still need
        // the old row's name and limits.
        const LookRow& look = row_of(game.look);
        if (look.figure) {
            if (!game.placed.empty())
                note("look=" + std::string(look.name) + " has its own targets; placed points dropped");
            game.placed.clear();
        } else if (!game.placed.empty() || game.look != Look::plain) {
            const int n = static_cast<int>(game.placed.size());
            // A number of points that does not suit the look costs the look first. The points stay
            // on as the targets of the plain look, unless there are fewer than min_vertices of
            // them; then they go too.
            if (n < look.min_placed || n > look.max_placed) {
                if (game.look != Look::plain) {
                    note("look=" + std::string(look.name) + " needs " + std::to_string(look.min_placed) + " to " +
                         std::to_string(look.max_placed) + " placed points; using the plain look");
                    game.look = Look::plain;
                }
                if (n < min_vertices) {
                    note("fewer than 3 points; a regular polygon used");
                    game.placed.clear();
                }
            }
        }
        // Counted after the points and the look are settled, since the limit of k follows from it:
        // with 5 corners k=7 becomes 4.
        const int n = vertex_count(game);
        if (row_of(game.rule).uses_k && (game.k < 1 || game.k > n - 1)) {
            const int k = std::clamp(game.k, 1, n - 1);
            note("k=" + std::to_string(game.k) + " is out of range 1-" + std::to_string(n - 1) + "; using " +
                 std::to_string(k));
            game.k = k;
        }
        // What the text leaves out when it does not apply, as the default.
        if (!game.placed.empty() || look.figure) game.vertices = Game{}.vertices;
        if (!row_of(game.rule).uses_k) game.k = Game{}.k;
        // moves may be written after pause-at, so the real limit can be tested only now: with
        // moves=1e5, pause-at=100000 becomes 99999.
        if (game.pause_at >= game.moves) {
            note("pause-at=" + std::to_string(game.pause_at) + " is out of range 0-" + std::to_string(game.moves - 1) +
                 "; using " + std::to_string(game.moves - 1));
            game.pause_at = game.moves - 1;
        }
        // not_first is an index from 0, with -1 for none. Where there are four choices, E is 4 and
        // is dropped. The count is taken last because it follows from the corners, the extra
        // targets or the maps that were kept.
        const int t = choice_count(game);
        if (game.not_first >= t) {
            note("not-first names no target; dropped");
            game.not_first = -1;
        }
        settle_view();
    }

private:
    // Maps replace the targets: what only targets have is dropped.
    void settle_maps() {
        // The first three ways out leave the targets' settings untouched, so that the game falls
        // back on whatever points, look and jump the text gave.
        if (game.maps.empty()) return;
        // Also reached when the text had enough maps but affine kept some of them out.
        if (game.maps.size() < static_cast<std::size_t>(min_maps)) {
            note("fewer than 2 maps; the targets played instead");
            game.maps.clear();
            return;
        }
        // Maps read from text have each passed contracts alone; here the set is judged as a whole.
        if (!attractor_box(game.maps)) {
            note("the maps together fly apart; the targets played instead");
            game.maps.clear();
            return;
        }
        // A default game, used both to see what the text changed and as the source of the values
        // put back. An r equal to the default jump is dropped without a note.
        const Game plain;
        if (game.look != Look::plain) note("look=" + std::string(row_of(game.look).name) + " is for targets; dropped");
        if (game.centre || game.midpoints || game.jump != plain.jump)
            note("centre, mid and r are for targets; dropped");
        if (!row_of(game.rule).on_maps) {
            note("rule=" + std::string(row_of(game.rule).name) + " is for polygons; using none");
            game.rule = Game{}.rule;
        }
        // Looks the rule up again, as it may just have been replaced. with_fewer_maps has to be a
        // name in rule_table: choose finds the rule by it, and would otherwise keep the old rule
        // and add a note.
        if (const RuleRow& rule = row_of(game.rule); game.maps.size() < static_cast<std::size_t>(rule.least_maps)) {
            note("rule=" + std::string(rule.name) + " needs " + std::to_string(rule.least_maps) +
                 " maps or more; using " + rule.with_fewer_maps);
            choose("rule", rule.with_fewer_maps, rule_table, game.rule);
        }
        // These put back what the notes above announced. The placed points and the vertex count go
        // without a note.
        game.look = plain.look;
        game.placed.clear();
        game.vertices = plain.vertices;
        game.centre = plain.centre;
        game.midpoints = plain.midpoints;
        game.jump = plain.jump;
    }

    // A decimal with up to six places (more are rounded) as millionths,
    // within +-1000 (clamped, said); nothing (said) when it is none.
    std::optional<std::int32_t> millionths(const std::string& where, std::string_view value) {
        // The sign is kept apart from the digits, as the whole part of -0.5 is 0 and could not
        // carry it.
        std::size_t i = 0;
        const bool negative = !value.empty() && value[0] == '-';
        if (!value.empty() && (value[0] == '-' || value[0] == '+')) ++i;
        long long whole = 0, part = 0;
        int places = 0;
        bool digits = false;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true)
            whole = std::min(whole * 10 + (value[i] - '0'), 10000LL);
        if (i < value.size() && value[i] == '.')
            for (++i; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true, ++places) {
                // `places` goes on counting past six, so that the seventh decimal alone rounds:
                // 0.3333337 gives 333334. In 0.9999995 the part reaches 1000000, which the sum
                // below carries into the whole number as 1.
                if (places < 6)
                    part = part * 10 + (value[i] - '0');
                else if (places == 6 && value[i] >= '5')
                    ++part;
            }
        // Refuses an empty field, a lone sign or point, and an exponent: map numbers are plain
        // decimals, unlike moves.
        if (!digits || i != value.size()) {
            note(where + ": '" + shown(value) + "' is not a number; kept out");
            return std::nullopt;
        }
        // Brings a short fraction up to millionths: 0.16 is read as 16 with 2 places and becomes
        // 160000.
        for (; places < 6; ++places) part *= 10;
        long long n = whole * map_unit + part;
        // Tested before the sign is put on, so one limit serves both ends. The whole part was
        // capped at 10000, well above the limit, so a long number still ends up here.
        if (n > max_map_number) {
            note(where + ": " + shown(value) + " is out of range -1000-1000; using " + (negative ? "-" : "") + "1000");
            n = max_map_number;
        }
        return static_cast<std::int32_t>(negative ? -n : n);
    }

    // One map from its text: six numbers and, if there is a seventh, its weight. Nothing is
    // returned when the map is to be left out, and the reason has then been noted under its place
    // in the list.
    std::optional<AffineMap> affine(int index, std::string_view text) {
        const std::string where = "map " + std::to_string(index);
        std::vector<std::string_view> fields;
        // The last field is stored before the loop ends, so a text without a comma gives one field
        // and a comma at the end gives an empty one, which counts towards the six or seven.
        for (;;) {
            const std::size_t comma = text.find(',');
            fields.push_back(text.substr(0, comma));
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        if (fields.size() != 6 && fields.size() != 7) {
            note(where + " has " + std::to_string(fields.size()) + " numbers, not 6 or 7; kept out");
            return std::nullopt;
        }
        AffineMap m;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto n = millionths(where, fields[i]);
            if (!n) return std::nullopt;
            // The weight keeps its default unless the number is above 0, the same test by which
            // write_settings decides to write it. A weight such as 0.0000004 rounds to 0
            // millionths and so counts as not given.
            if (i < 6) m.numbers[i] = *n;
            else if (*n > 0) m.weight = *n;
            else note(where + "'s weight " + shown(fields[i]) + " is not above 0; its area used");
        }
        // A map that does not shrink distances could carry the point further off at each use, so
        // it is refused by itself before the set is judged.
        if (!contracts(m)) {
            char by[32];
            // The stretch is held to 9999, which keeps the text short enough for the buffer.
            std::snprintf(by, sizeof by, "%.2f", std::min(stretch(m), 9999.0));
            note(where + " does not contract (it stretches by " + by + "); kept out");
            return std::nullopt;
        }
        return m;
    }

    // Replaces the whole list, even by an empty one. The index counts the pieces of text, refused
    // ones included, so the notes name a map by its place in the text and the limit applies to
    // pieces and not to maps kept.
    void maps(std::string_view value) {
        std::vector<AffineMap> kept;
        for (int index = 1; !value.empty(); ++index) {
            if (index > max_maps) {
                note("more than 12 maps; the first 12 kept");
                break;
            }
            const std::size_t end = std::min(value.find_first_of("/;"), value.size());
            if (const auto m = affine(index, value.substr(0, end))) kept.push_back(*m);
            // Takes the separator along with the piece, so a slash at the end of the text does not
            // make another, empty map.
            value.remove_prefix(std::min(end + 1, value.size()));
        }
        game.maps = kept;
    }

    // The centre to the decimals the magnification needs, and inside the
    // page by half the view's side.
    void settle_view() {
        // Needs a zoom of at least zoom_unit, which view and within_ranges see to: the code
        // divides by it, and a smaller one would put lo above hi.
        View& v = game.view;
        // The grid the centre is rounded to, in billionths of a pixel: x1 keeps 3 places, so the
        // step is 10^6, a thousandth of a pixel.
        std::int64_t step = 1;
        for (int i = centre_places(v.zoom); i < view_places; ++i) step *= 10;
        const auto on_grid = [&](std::int64_t c) { return (c + step / 2) / step * step; };
        // Half the side of the view, 500 pixels divided by the magnification, rounded up so that
        // the view does not reach past the edge. At x2 it is 250 pixels.
        const std::int64_t half = (500 * view_unit * zoom_unit + v.zoom - 1) / v.zoom;
        // Rounded up to the grid, so that a clamped centre is on it too. At x2 the centre may lie
        // from 250 to 750; at x1 both limits are 500 and the centre is forced to the middle.
        const std::int64_t lo = (half + step - 1) / step * step, hi = 1000 * view_unit - lo;
        const View asked = v;
        v.x = std::clamp(on_grid(v.x), lo, hi);
        v.y = std::clamp(on_grid(v.y), lo, hi);
        // Rounding moves the centre by half a step at most and goes unsaid; a move of a whole step
        // or more means that the clamp took hold.
        if (std::abs(v.x - asked.x) >= step || std::abs(v.y - asked.y) >= step)
            note("view centre " + write_decimal(asked.x, view_places) + "," + write_decimal(asked.y, view_places) +
                 " leaves the page at x" + write_decimal(v.zoom, zoom_places) + "; using " +
                 write_decimal(v.x, view_places) + "," + write_decimal(v.y, view_places));
    }

    void view(std::string_view value) {
        // Without a comma first + 1 wraps round to 0, and the second search finds nothing either.
        // With a third comma the zoom's text contains it and decimal refuses it.
        const std::size_t first = value.find(','), second = value.find(',', first + 1);
        std::optional<std::int64_t> x, y, zoom;
        if (first != std::string_view::npos && second != std::string_view::npos) {
            x = decimal(value.substr(0, first), view_places);
            y = decimal(value.substr(first + 1, second - first - 1), view_places);
            zoom = decimal(value.substr(second + 1), zoom_places);
        }
        if (!x || !y || !zoom) {
            note("view=" + shown(value) + " is not x,y,zoom; ignored");
            return;
        }
        // The zoom is clamped here, but not x and y: how near the edge they may come depends on
        // the zoom, so they wait for settle_view.
        if (*zoom < zoom_unit || *zoom > max_zoom) {
            const std::int64_t kept = std::clamp(*zoom, zoom_unit, max_zoom);
            note("view zoom " + shown(value.substr(second + 1)) + " is out of range 1-1000000; using " +
                 write_decimal(kept, zoom_places));
            zoom = kept;
        }
        game.view = {*x, *y, *zoom};
    }

    static bool separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '&'; }

    // Text from outside as it goes into a note: 24 bytes at most, and a question mark for each
    // byte that is not printable ASCII, so a letter of two UTF-8 bytes shows as two.
    static std::string shown(std::string_view s) {
        std::string out(s.substr(0, 24));
        for (char& c : out)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
        return out + (s.size() > 24 ? "..." : "");
    }

    // A whole number within [lo, hi], or nothing (said) when it is none;
    // outside the range it is clamped (said). Digits, an optional minus and
    // a power of ten (1e6, as moves are often written), read in time bounded
    // by the text's length whatever the exponent.
    std::optional<long long> number(std::string_view key, std::string_view value, long long lo, long long hi) {
        // A magnitude past the range, however long, reads as one past it.
        const auto huge = static_cast<unsigned long long>(std::max(hi, -lo)) + 1;
        // substr keeps this valid for an empty value, which then fails for want of a digit.
        const bool negative = value.substr(0, 1) == "-";
        std::size_t i = negative ? 1 : 0;
        // Reads on from the shared position i and tells whether it found a digit. Capping after
        // each one keeps the next multiplication from overflowing.
        const auto digits = [&](unsigned long long& n) {
            const std::size_t first = i;
            for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
                n = std::min(n * 10 + static_cast<unsigned>(value[i] - '0'), huge);
            return i > first;
        };
        unsigned long long magnitude = 0, exponent = 0;
        bool read = digits(magnitude);
        // 1e6 is magnitude 1 and exponent 6, multiplied out in six rounds. The loop stops once the
        // magnitude reaches `huge`, so a vast exponent costs a few rounds, and a magnitude of 0
        // none.
        if (read && i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
            ++i;
            read = digits(exponent);
            for (unsigned long long e = 0; e < exponent && magnitude != 0 && magnitude < huge; ++e)
                magnitude = std::min(magnitude * 10, huge);
        }
        if (!read || i != value.size()) {
            note(std::string(key) + "=" + shown(value) + " is not a number; ignored");
            return std::nullopt;
        }
        const long long n = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        // A capped magnitude is one past the range and so still fails this test: start=-5,1200
        // becomes 0,999 with two notes.
        if (n < lo || n > hi) {
            const long long c = std::clamp(n, lo, hi);
            note(std::string(key) + "=" + shown(value) + " is out of range " + std::to_string(lo) + "-" +
                 std::to_string(hi) + "; using " + std::to_string(c));
            return c;
        }
        return n;
    }

    // y is read only after x was, so a pair with a bad x gets one note. A third number stays in
    // y's text and is refused there.
    std::optional<point> xy(std::string_view key, std::string_view value) {
        const std::size_t comma = value.find(',');
        if (comma == std::string_view::npos) {
            note(std::string(key) + "=" + shown(value) + " is not x,y; ignored");
            return std::nullopt;
        }
        const auto x = number(key, value.substr(0, comma), 0, 999);
        const auto y = x ? number(key, value.substr(comma + 1), 0, 999) : std::nullopt;
        if (!y) return std::nullopt;
        return point{static_cast<int>(*x), static_cast<int>(*y)};
    }

    // Nothing is returned for an unknown word, and the caller then leaves the setting as it was.
    std::optional<bool> flag(std::string_view key, std::string_view value) {
        if (value == "1" || value == "yes" || value == "on") return true;
        if (value == "0" || value == "no" || value == "off") return false;
        note(std::string(key) + "=" + shown(value) + " is not 0 or 1; ignored");
        return std::nullopt;
    }

    void jump(std::string_view value) {
        for (const NamedJump& n : named_jumps)
            if (value == n.name || (value == "phi" && n.jump == 40503)) {
                // The exact number of the fraction, which three decimals could not give. 0.5 below
                // reaches the same 32768 as 1/2, so it is written back as 1/2.
                game.jump = n.jump;
                return;
            }
        // A decimal, kept to thousandths.
        std::size_t i = 0;
        long long whole = 0, thousandths = 0;
        int decimals = 0;
        bool digits = false;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true)
            whole = std::min(whole * 10 + (value[i] - '0'), 1000000LL);
        if (i < value.size() && value[i] == '.') {
            for (++i; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true) {
                // Three decimals are kept and the fourth rounds: 0.6185 gives 619. Later ones are
                // checked to be digits but change nothing.
                if (decimals < 3)
                    thousandths = thousandths * 10 + (value[i] - '0');
                else if (decimals == 3 && value[i] >= '5')
                    ++thousandths;
                ++decimals;
            }
        }
        if (!digits || i != value.size()) {
            note("r=" + shown(value) + " is not a fraction; ignored");
            return;
        }
        // 0.6 was read as 6 with one decimal and becomes 600.
        for (; decimals < 3; ++decimals) thousandths *= 10;
        // Rounding can lift the decimals to 1000, as in 0.9995, which then counts as 1 and is
        // clamped to 0.95 below.
        const long long t = std::min(whole * 1000 + std::min(thousandths, 1000LL), 1000000LL);
        const long long kept = std::clamp(t, 50LL, 950LL);
        if (kept != t)
            note("r=" + shown(value) + " is out of range 0.05-0.95; using " +
                 write_jump(jump_of_thousandths(static_cast<int>(kept))));
        game.jump = jump_of_thousandths(static_cast<int>(kept));
    }

    // Replaces the points there were. A pair that xy refuses is left out, and here the limit
    // counts the points kept, not the pieces of text as in maps.
    void placed(std::string_view value) {
        std::vector<point> points;
        while (!value.empty()) {
            const std::size_t semicolon = std::min(value.find_first_of(point_separators), value.size());
            // Tested while text remains, so exactly max_vertices points raise no note.
            if (points.size() == static_cast<std::size_t>(max_vertices)) {
                note("more than 12 points; the first 12 kept");
                break;
            }
            if (const auto p = xy("pts", value.substr(0, semicolon))) points.push_back(*p);
            value.remove_prefix(std::min(semicolon + 1, value.size()));
        }
        game.placed = points;
    }

    // The place of a row in its table is the value of the enum, so the tables and their enums must
    // keep the same order. An unknown name leaves the field alone and the note names the row still
    // in force.
    template <typename Row, typename Field>
    void choose(std::string_view key, std::string_view value, std::span<const Row> table, Field& field) {
        for (const Row& row : table)
            if (value == row.name) {
                field = static_cast<Field>(&row - table.data());
                return;
            }
        note("unknown " + std::string(key) + " '" + shown(value) + "'; kept " + table[static_cast<int>(field)].name);
    }

    // Applies one setting. Checks that need other settings are left to settle, since the words may
    // come in any order.
    void word(std::string_view w) {
        if (consumed_ + w.size() > max_text) {
            if (consumed_ <= max_text) note("settings longer than 4096 characters; the rest ignored");
            // One past the limit leaves no room for any word, so the rest of the text is passed
            // over without repeating the note.
            consumed_ = max_text + 1;
            return;
        }
        consumed_ += w.size() + 1;
        const std::size_t equals = w.find('=');
        if (equals == std::string_view::npos) {
            note(shown(w).insert(0, 1, '\'') + "' is not key=value; ignored");
            return;
        }
        const std::string_view key = w.substr(0, equals), value = w.substr(equals + 1);
        if (key == "preset") {
            // A preset starts from a fresh game: words before it are lost and words after it
            // change it, so preset=fern moves=1e5 is the fern with fewer moves. depth_ refuses a
            // preset named inside a preset, which could otherwise call itself without end.
            if (const Preset* p = find_preset(value); p && depth_ < 1) {
                ++depth_;
                game = Game{};
                words(p->settings);
                --depth_;
            } else {
                note("unknown preset '" + shown(value) + "'; ignored");
            }
        } else if (key == "v") {
            if (const auto n = number(key, value, min_vertices, max_vertices)) game.vertices = static_cast<int>(*n);
            // v, pts and maps are three ways to say what is played. A later v takes back the other
            // two, and a later pts takes back the maps.
            game.placed.clear();
            game.maps.clear();
        } else if (key == "pts") {
            placed(value);
            game.maps.clear();
        } else if (key == "maps") {
            // The placed points are not cleared here: if settle_maps refuses the maps, the game is
            // played on them.
            maps(value);
        } else if (key == "centre" || key == "center") {
            if (const auto f = flag(key, value)) game.centre = *f;
        } else if (key == "mid") {
            if (const auto f = flag(key, value)) game.midpoints = *f;
        } else if (key == "r") {
            jump(value);
        } else if (key == "rule") {
            choose(key, value, rule_table, game.rule);
        } else if (key == "k") {
            if (const auto k = number(key, value, 1, max_vertices - 1)) game.k = static_cast<int>(*k);
        } else if (key == "not-first") {
            // A is 0, B is 1 and so on. Whether the game has that many targets is known only in
            // settle.
            if (value.size() == 1 && value[0] >= 'A' && value[0] < 'A' + max_targets)
                game.not_first = value[0] - 'A';
            else
                note("not-first=" + shown(value) + " is not a target's letter; ignored");
        } else if (key == "colour" || key == "color") {
            choose(key, value, colouring_table, game.colouring);
        } else if (key == "moves") {
            if (const auto m = number(key, value, min_moves, max_moves)) game.moves = static_cast<int>(*m);
        } else if (key == "seed") {
            // The upper limit is the largest 32-bit number, so the cast keeps the value whole.
            if (const auto s = number(key, value, 0, UINT32_MAX)) game.seed = static_cast<std::uint32_t>(*s);
        } else if (key == "skip") {
            if (const auto n = number(key, value, 0, max_skip)) game.skip = static_cast<std::uint64_t>(*n);
        } else if (key == "start") {
            if (const auto p = xy(key, value)) game.start = *p;
        } else if (key == "look") {
            choose(key, value, look_table, game.look);
        } else if (key == "view") {
            view(value);
        } else if (key == "pause-at") {
            if (const auto n = number(key, value, 0, max_moves - 1)) game.pause_at = static_cast<int>(*n);
        } else if (key == "copies") {
            if (const auto c = number(key, value, 0, max_copy_levels)) game.copies = static_cast<int>(*c);
        } else {
            note("unknown setting '" + shown(key) + "'; ignored");
        }
    }

    std::string changes_;
    // Counts all the notes, those left out of changes_ as well.
    int said_ = 0;
    // 1 while a preset's own words are being read, otherwise 0.
    int depth_ = 0;
    std::size_t consumed_ = 0;
};

}  // namespace

// Gives a playable game for any text, an empty one yielding the defaults; what had to be altered
// is in the two texts returned with it.
Reading read_settings(std::string_view text) {
    Reader reader;
    reader.words(text);
    reader.settle();
    return {reader.game, reader.changes(), reader.every_change};
}

// For a game that did not come from text. The ranges come first, as settle counts on them, for
// instance on a zoom it can divide by.
Reading normalise(const Game& game) {
    Reader reader;
    reader.game = game;
    reader.within_ranges();
    reader.settle();
    return {reader.game, reader.changes(), reader.every_change};
}

// The form that jump() reads back to the same number: 40503 gives 1/phi, and 16384 gives 0.250 and
// then 0.25.
std::string write_jump(int jump) {
    for (const NamedJump& n : named_jumps)
        if (jump == n.jump) return n.name;
    // Undoes jump_of_thousandths, which rounds to the nearest 65536th: 618 is stored as 40501, and
    // 40501 comes back as 618.
    const int thousandths = (jump * 1000 + jump_one / 2) / jump_one;
    char text[16];
    std::snprintf(text, sizeof text, "%d.%03d", thousandths / 1000, thousandths % 1000);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    return s;
}

// The next stop above or below: the twentieths from 0.05 to 0.95 with the named fractions sorted
// in among them, so going up from 0.3 gives 1/3 and then 0.35. A jump between stops moves to the
// nearest one on that side.
int step_jump(int jump, int direction) {
    std::vector<int> steps;
    for (int t = 50; t <= 950; t += 50) steps.push_back(jump_of_thousandths(t));
    for (const NamedJump& n : named_jumps) steps.push_back(n.jump);
    std::sort(steps.begin(), steps.end());
    if (direction > 0) {
        // Strictly above, so that 1/2, which is in the list twice, does not hold the stepping up.
        // At the last stop the jump is returned unchanged.
        const auto up = std::upper_bound(steps.begin(), steps.end(), jump);
        return up == steps.end() ? jump : *up;
    }
    // The first stop not below the jump; the one before it is strictly smaller, which passes both
    // entries of 1/2.
    const auto down = std::lower_bound(steps.begin(), steps.end(), jump);
    return down == steps.begin() ? jump : *(down - 1);
}

std::string write_zoom(std::int64_t zoom) { return write_decimal(zoom, zoom_places); }

// A power of ten is written short, other numbers in full: 1000000 gives 1e6, but 250000 has four
// zeros, 10^4 is not the number, and it stays 250000.
std::string write_moves(int moves) {
    int exponent = 0;
    // The test for m above 1 also ends the loop for 0, which divides by ten without end.
    for (int m = moves; m % 10 == 0 && m > 1; m /= 10) ++exponent;
    int power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power == moves ? "1e" + std::to_string(exponent) : std::to_string(moves);
}

std::string write_millionths(std::int32_t value) {
    // Widened first, as the lowest 32-bit number has no positive counterpart in 32 bits.
    const long long n = std::abs(static_cast<long long>(value));
    // The sign is written by itself, since the whole part may be 0: -40000 gives -0.04.
    std::string s(value < 0 ? "-" : "");
    s += std::to_string(n / map_unit);
    if (const long long part = n % map_unit; part != 0) {
        char decimals[8];
        // Padded to six digits, so that 40000 reads as .040000 and not as .4; the zeros at the end
        // are then cut.
        std::snprintf(decimals, sizeof decimals, "%06lld", part);
        s += std::string(".") + decimals;
        while (s.back() == '0') s.pop_back();
    }
    return s;
}

// Expects a settled game. It leaves out what does not apply, such as k under a rule without one,
// and several settings when they are at their default, but writes rule, colour, moves, seed and
// start in any case.
std::string write_settings(const Game& game) {
    std::string s;
    const auto add = [&](const std::string& word) { s += (s.empty() ? "" : " ") + word; };
    if (!game.maps.empty()) {
        std::string maps = "maps=";
        for (const AffineMap& m : game.maps) {
            // Compares addresses to tell the first map, which has no slash before it.
            if (&m != game.maps.data()) maps += '/';
            for (std::size_t i = 0; i < m.numbers.size(); ++i) {
                if (i > 0) maps += ',';
                maps += write_millionths(m.numbers[i]);
            }
            // Without a seventh number the reader leaves the weight at its default, so leaving it
            // out brings back the same map.
            if (m.weight > 0) maps += ',' + write_millionths(m.weight);
        }
        add(maps);
    }
    if (game.look != Look::plain) add("look=" + std::string(row_of(game.look).name));
    // Maps and figures bring their own choices, so neither v nor pts is written. Otherwise it is
    // one of the two, as reading v would clear the points.
    if (game.maps.empty() && !row_of(game.look).figure) {
        if (game.placed.empty()) {
            add("v=" + std::to_string(game.vertices));
        } else {
            std::string pts = "pts=";
            for (const point& p : game.placed) {
                if (&p != game.placed.data()) pts += point_separators[0];
                pts += std::to_string(p.x) + "," + std::to_string(p.y);
            }
            add(pts);
        }
    }
    if (game.centre) add("centre=1");
    if (game.midpoints) add("mid=1");
    // Left out with maps, for which settle_maps would put the jump back to its default.
    if (game.maps.empty()) add("r=" + write_jump(game.jump));
    add("rule=" + std::string(row_of(game.rule).name));
    if (row_of(game.rule).uses_k) add("k=" + std::to_string(game.k));
    if (game.not_first >= 0) add("not-first=" + std::string(1, static_cast<char>('A' + game.not_first)));
    add("colour=" + std::string(row_of(game.colouring).name));
    add("moves=" + write_moves(game.moves));
    add("seed=" + std::to_string(game.seed));
    if (game.skip > 0) add("skip=" + std::to_string(game.skip));
    add("start=" + std::to_string(game.start.x) + "," + std::to_string(game.start.y));
    if (game.pause_at >= 0) add("pause-at=" + std::to_string(game.pause_at));
    if (game.copies) add("copies=" + std::to_string(game.copies));
    if (!game.view.whole())
        add("view=" + write_decimal(game.view.x, view_places) + "," + write_decimal(game.view.y, view_places) + "," +
            write_zoom(game.view.zoom));
    return s;
}

}  // namespace explore
