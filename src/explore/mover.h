// The moves of a game: which target comes next under its rule, where the
// point lands, the colour of the pixel. Random numbers are drawn as the
// drawings draw them, rand() % n until a target is allowed, from the game's
// own generator, so that a game reproduces a drawing exactly. A game of
// maps chooses a map by its weight from the same generator, until the rule
// allows it, and plots the point's image where the game's frame puts it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

#include "data/region_reader.h"
#include "game.h"
#include "random.h"

namespace explore {

class Mover {
    // How often the rule refuses a draw: never (no rule, nothing forbidden),
    // seldom (a branch on it is mostly foreseen), or often, looking one or
    // two moves back.
    enum class Refusing { never, seldom, often, often_two_back };
    template <Refusing r>
    using Kind = std::integral_constant<Refusing, r>;

    // No region, no hits, the game's own generator, a rule that looks at
    // most two moves back, the point and the targets on the square: the
    // loops of plot_targets and fill_targets.
    bool targets_alone(point current) const {
        return !region_ && !colouring_.counts_hits && !state_.drawing && state_.history <= 2 && on_square_ &&
               current.x >= 0 && current.y >= 0;
    }
    // A game of targets that keeps off the region, on the page's square,
    // whose rule has no history, no hits, its own generator: the loop of
    // plot_region.
    bool region_alone(point current) const {
        return region_ && !colouring_.counts_hits && !state_.drawing && state_.history == 0 && on_square_ &&
               size_ == page_size && current.x >= 0 && current.y >= 0;
    }
    // Halfway between two points of the square, as halfway() gives it: their
    // sum is never negative, so halving it is a shift.
    static int half_of(int a, int b) { return static_cast<int>(static_cast<unsigned>(a + b) >> 1); }

    // f(halfway_jump, refuses, masked) as constants, for the game's jump,
    // its rule, and whether its count of targets is a power of two (the
    // remainder of a draw then a mask: where the rule may refuse, a wrong
    // guess costs less the sooner the draw is known).
    template <typename F>
    auto with_loop(F f) {
        const bool half = state_.jump == jump_half;
        const auto jump = [&](auto refuses, auto masked) {
            return half ? f(std::true_type{}, refuses, masked) : f(std::false_type{}, refuses, masked);
        };
        const bool masked = (state_.n & (state_.n - 1)) == 0;
        switch (refusing()) {
            case Refusing::never:
                return masked ? jump(Kind<Refusing::never>{}, std::true_type{})
                              : jump(Kind<Refusing::never>{}, std::false_type{});
            case Refusing::seldom:
                return masked ? jump(Kind<Refusing::seldom>{}, std::true_type{})
                              : jump(Kind<Refusing::seldom>{}, std::false_type{});
            case Refusing::often: return jump(Kind<Refusing::often>{}, std::false_type{});
            case Refusing::often_two_back: break;
        }
        return jump(Kind<Refusing::often_two_back>{}, std::false_type{});
    }

public:
    // `region`: the grid avoid_region keeps off (a game with another rule
    // may pass none). `size`: the side of the square the game is played on,
    // the page's 1000 or a render's, its targets and start scaled to it.
    Mover(const Game& game, const RegionGrid* region, int size = page_size)
        : targets_(explore::targets(game)),
          colouring_(colouring_of(game)),
          region_(row_of(game.rule).keeps_off_region ? region : nullptr),
          size_(size) {
        for (point& t : targets_) {
            t = scaled(t);
            on_square_ = on_square_ && t.x >= 0 && t.y >= 0;
        }
        State& s = state_;
        s.n = choice_count(game);
        // rand() % n as a multiply and a shift, exact for every value below
        // 2^31: s = 31 + ceil(log2 n), m = floor(2^s / n) + 1.
        int log = 0;
        while ((1 << log) < s.n) ++log;
        s.shift = 31 + log;
        s.multiplier = (std::uint64_t{1} << s.shift) / static_cast<std::uint64_t>(s.n) + 1;
        s.jump = game.jump;
        s.random.reseed(game.seed);
        s.random.skip(game.skip);
        s.forbidden = game.not_first >= 0 ? 1u << target_of_letter(game, game.not_first) : 0u;
        s.tries = max_tries;
        const point start = scaled(game.start);
        s.at = {fixed(start.x), fixed(start.y)};
        if (!game.maps.empty()) maps_ = maps_of(game, start, size);
        for (int t = 0; t < static_cast<int>(targets_.size()); ++t) {
            s.targets[t] = targets_[static_cast<std::size_t>(t)];
            s.fixed_targets[t] = {fixed(s.targets[t].x), fixed(s.targets[t].y)};
        }
        forbid_tables(row_of(game.rule), places_round(game), game.k);
        // Where hits are not counted, a colour for each target after each.
        colours_.resize(static_cast<std::size_t>(colour_at(s.n + 1, 0)));
        for (int previous = 0; previous <= s.n; ++previous)
            for (int t = 0; t < s.n; ++t)
                colours_[static_cast<std::size_t>(colour_at(previous, t))] =
                    static_cast<std::uint8_t>(colouring_.colour(t, previous == s.n ? t : previous, s.n, 0));
        if (colouring_.counts_hits)
            hits_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    }

    // Moves `current` (the point as a pixel) and returns the target (or
    // map) it went towards.
    int step(point& current) {
        if (maps_) return next_map(state_, *maps_, current);
        return next(state_, current, region_, size_);
    }

    int colour(int target, point p) {
        return colour_of(state_, colouring_, colours_.data(), hits_.data(), size_, target, p);
    }

    // The next `count` moves from `current`, each handed to plot(const Move&)
    // as it is made, faster than as many steps: the state is kept where the
    // plot's stores cannot touch it, and nothing is written out and read
    // back. Returns the plot, with what it kept. A move of a map goes
    // towards where it lands.
    template <typename Plot>
    Plot each(int count, point& current, Plot plot) {
        if (maps_) return each_map(count, current, plot);
        if (region_alone(current)) {
            const bool masked = std::has_single_bit(static_cast<unsigned>(state_.n));
            if (state_.jump == jump_half)
                return masked ? plot_region<true, true>(plot, count, current)
                              : plot_region<true, false>(plot, count, current);
            return masked ? plot_region<false, true>(plot, count, current) : plot_region<false, false>(plot, count, current);
        }
        if (!targets_alone(current)) return each_move(count, current, plot);
        return with_loop([&](auto halfway_jump, auto refuses, auto masked) {
            if constexpr (refuses.value < Refusing::often) {
                return plot_targets<halfway_jump.value, refuses.value == Refusing::seldom, masked.value>(plot, count,
                                                                                                        current);
            } else {
                // Written out by the loop that takes a draw by masks, then plotted.
                Move batch[256];
                Plot own = plot;
                for (int done = 0; done < count;) {
                    const int n = std::min(256, count - done);
                    fill_targets<halfway_jump.value, refuses.value == Refusing::often_two_back>(batch, n, current);
                    for (int i = 0; i < n; ++i) own(batch[i]);
                    done += n;
                }
                return handed_back(own);
            }
        });
    }

    // The next `count` moves from `current`, into out.
    void fill(Move* out, int count, point& current) {
        if (!maps_ && targets_alone(current) && refusing() >= Refusing::often) {
            // Straight into out, not through a batch of its own.
            with_loop([&](auto halfway_jump, auto refuses, auto) {
                if constexpr (refuses.value >= Refusing::often)
                    fill_targets<halfway_jump.value, refuses.value == Refusing::often_two_back>(out, count, current);
                return 0;
            });
            return;
        }
        each(count, current, [&out](const Move& m) { *out++ = m; });
    }

    // Whether the game is one of maps.
    bool of_maps() const { return maps_.has_value(); }

    // The moves the region refused: every try of theirs landed in it, and
    // the point stayed where it was.
    long long refused() const { return state_.refused; }

    // From now on the moves are a drawing's: drawn from the C library's
    // rand(), the sequence the program's drawings share, not from the
    // game's own generator.
    void play_as_drawing() { state_.drawing = true; }

    // The targets on the square played on.
    const std::vector<point>& targets() const { return targets_; }
    // A page point on that square.
    point scaled(point p) const {
        return {static_cast<int>(std::int64_t{p.x} * size_ / page_size),
                static_cast<int>(std::int64_t{p.y} * size_ / page_size)};
    }

private:
    static constexpr int page_size = 1000;
    static constexpr int max_tries = 64;
    struct Fixed {
        std::int32_t x, y;  // 1/65536ths of a pixel
    };
    struct State {
        int n;
        std::uint64_t multiplier;  // for rand() % n without a division
        int shift;
        int jump;
        GlibcRandom random;
        bool drawing;  // see play_as_drawing
        // The targets the rule forbids because the move `back` + 1 moves
        // ago went towards t: forbids[back][t] (t = n: no move yet), for
        // each back below history; the targets of the last `kept` moves
        // (at least two, for the colourings), the last first.
        int history, kept;
        std::uint32_t forbids[max_history][max_targets + 1];
        int recent[max_history];
        std::uint32_t forbidden;  // for the next move
        Fixed at;
        point targets[max_targets];
        Fixed fixed_targets[max_targets];
        int tries;  // what the region's moves may still try, see next()
        long long refused;
    };

    // Where the colour of a move towards t after one towards `previous` is
    // kept: rows of a power of two, so that finding it is a shift.
    static constexpr int colour_row = 32;
    static_assert(max_targets < colour_row && max_maps < colour_row);
    static constexpr int colour_at(int previous, int t) { return previous * colour_row + t; }

    // A loop's own plot handed back as a copy: returned as itself, it would
    // be built where the caller keeps the result, in memory that the stores
    // of the pixels may touch, and read back at every move.
    template <typename Plot>
    static Plot handed_back(const Plot& plot) {
        return plot;
    }

    // A pixel's centre.
    static std::int32_t fixed(int pixel) { return pixel * jump_one + jump_half; }

    static int random_value(State& s) { return s.drawing ? random_number() : s.random.next(); }

    static int die(State& s) {
        const std::uint64_t value = static_cast<std::uint32_t>(random_value(s));
        return static_cast<int>(value - ((value * s.multiplier) >> s.shift) * static_cast<std::uint64_t>(s.n));
    }

    // Halfway moves are the drawings' own: whole pixels, each division
    // truncating. Other jumps keep the point to 1/65536th of a pixel.
    static Fixed towards(const State& s, int t) {
        const Fixed to = s.fixed_targets[t];
        return {s.at.x + static_cast<std::int32_t>((std::int64_t{to.x - s.at.x} * s.jump) >> 16),
                s.at.y + static_cast<std::int32_t>((std::int64_t{to.y - s.at.y} * s.jump) >> 16)};
    }
    static point landing(const State& s, point current, int t) {
        if (s.jump == jump_half) return halfway(current, s.targets[t]);
        const Fixed f = towards(s, t);
        return {f.x >> 16, f.y >> 16};
    }

    // The region is the page's: a point of a larger square is looked up
    // at the page pixel it lies in.
    static bool blocked(const RegionGrid& region, point p, int size) {
        if (size != page_size)
            p = {static_cast<int>(std::int64_t{p.x} * page_size / size),
                 static_cast<int>(std::int64_t{p.y} * page_size / size)};
        return p.x >= 0 && p.y >= 0 && p.x < region_grid_size && p.y < region_grid_size && region[p.x][p.y];
    }

    static int next(State& s, point& current, const RegionGrid* region, int size) {
        int t;
        if (region) {
            // A target is drawn again while the jump lands in the region, up
            // to two tries a move on the whole and 64 at once, so that a
            // point hemmed in costs about twice a free one. A move out of
            // tries is refused: the point stays where it is.
            s.tries = std::min(s.tries + 2, max_tries);
            for (;;) {
                t = die(s);
                --s.tries;
                if (!blocked(*region, landing(s, current, t), size)) break;
                if (s.tries <= 0) {
                    ++s.refused;
                    return t;
                }
            }
        } else {
            do t = die(s);
            while (s.forbidden >> t & 1);
        }
        remember(s, t);
        if (s.jump == jump_half) {
            current = halfway(current, s.targets[t]);
        } else {
            s.at = towards(s, t);
            current = {s.at.x >> 16, s.at.y >> 16};
        }
        return t;
    }

    // The move towards t made: the history one longer, and what the rule
    // then forbids.
    static void remember(State& s, int t) {
        for (int back = s.kept - 1; back > 0; --back) s.recent[back] = s.recent[back - 1];
        s.recent[0] = t;
        std::uint32_t forbidden = 0;
        for (int back = 0; back < s.history; ++back) forbidden |= s.forbids[back][s.recent[back]];
        s.forbidden = forbidden;
    }

    // The colour of the pixel at p of the move just made, towards t.
    static int colour_of(const State& s, const ColouringRow& colouring, const std::uint8_t* colours,
                         std::uint32_t* hits, int size, int t, point p) {
        if (!colouring.counts_hits) return colours[colour_at(s.recent[1], t)];
        const int previous = s.recent[1] == s.n ? t : s.recent[1];
        if (p.x < 0 || p.y < 0 || p.x >= size || p.y >= size) return colouring.colour(t, previous, s.n, 0);
        return colouring.colour(t, previous, s.n,
                                ++hits[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size) + p.x]);
    }

    void forbid_tables(const RuleRow& rule, const std::vector<int>& places, int k) {
        State& s = state_;
        s.history = rule.history;
        s.kept = std::max(rule.history, 2);
        for (int back = 0; back < s.kept; ++back) s.recent[back] = s.n;
        for (int back = 0; back < rule.history; ++back) {
            for (int t = 0; t < s.n; ++t) s.forbids[back][t] = forbidden_after(rule, places, back + 1, t, k);
            s.forbids[back][s.n] = 0;
        }
    }

    // Any other game of targets, a move at a time.
    template <typename Plot>
    Plot each_move(int count, point& current, const Plot& given) {
        Plot plot = given;  // a copy of its own, which the stores of the moves cannot change
        State s = state_;
        const ColouringRow colouring = colouring_;
        const std::uint8_t* const colours = colours_.data();
        const RegionGrid* const region = region_;
        std::uint32_t* const hits = hits_.data();
        const int size = size_;
        for (int i = 0; i < count; ++i) {
            const int t = next(s, current, region, size);
            plot(Move{current, t, colour_of(s, colouring, colours, hits, size, t, current), s.targets[t]});
        }
        state_ = s;
        return handed_back(plot);
    }

    // How often the rule refuses a draw (see Refusing).
    Refusing refusing() const {
        const State& s = state_;
        if (s.history == 0 && s.forbidden == 0) return Refusing::never;
        // Under 30 % of the draws on the whole, at most.
        int refused = 0;
        for (int t = 0; t < s.n; ++t) refused += std::popcount(s.forbids[0][t]) + std::popcount(s.forbids[1][t]);
        if (10 * refused < 3 * s.n * s.n) return Refusing::seldom;
        return s.history == 2 ? Refusing::often_two_back : Refusing::often;
    }

    // What a loop of moves of a game of targets alone keeps in its
    // registers, taken from the state and given back: its own copy of the
    // generator, the rule's tables, the last two targets. `masked`: the
    // count of targets is a power of two.
    template <bool masked>
    struct Walk {
        Walk(const State& s, const std::uint8_t* colour_table)
            : random(s.random),
              multiplier(s.multiplier),
              shift(s.shift),
              n(s.n),
              jump(s.jump),
              colours(colour_table),
              after_last(s.forbids[0]),
              after_before(s.forbids[1]),
              last(s.recent[0]),
              before(s.recent[1]),
              forbidden(s.forbidden) {}
        void give_back(State& s) const {
            s.random = random;
            s.recent[0] = last, s.recent[1] = before;
            s.forbidden = forbidden;
        }
        // rand() % n.
        int draw() {
            const std::uint64_t value = static_cast<std::uint32_t>(random.next());
            if constexpr (masked) return static_cast<int>(value & static_cast<std::uint64_t>(n - 1));
            return static_cast<int>(value - ((value * multiplier) >> shift) * static_cast<std::uint64_t>(n));
        }
        int colour(int t) const { return colours[colour_at(last, t)]; }

        GlibcRandom random;
        std::uint64_t multiplier;
        int shift, n;
        std::int64_t jump;
        const std::uint8_t* colours;
        const std::uint32_t *after_last, *after_before;
        int last, before;
        std::uint32_t forbidden;
    };

    // The moves of a game of targets alone (see targets_alone) whose rule
    // never or seldom refuses a draw, each handed to plot: a draw again
    // while the rule refuses it, a branch mostly foreseen.
    template <bool halfway_jump, bool seldom, bool masked, typename Plot>
    Plot plot_targets(const Plot& given, int count, point& current) {
        Plot plot = given;  // a copy of its own, which the stores of the moves cannot change
        State s = state_;
        Walk<masked> w(s, colours_.data());
        int x = current.x, y = current.y;
        std::int32_t fixed_x = s.at.x, fixed_y = s.at.y;
        for (int i = 0; i < count; ++i) {
            int t = w.draw();
            if constexpr (seldom)
                while (w.forbidden >> t & 1) t = w.draw();
            const point target = s.targets[t];
            if constexpr (halfway_jump) {
                x = half_of(x, target.x), y = half_of(y, target.y);
            } else {
                const Fixed to = s.fixed_targets[t];
                fixed_x += static_cast<std::int32_t>((std::int64_t{to.x - fixed_x} * w.jump) >> 16);
                fixed_y += static_cast<std::int32_t>((std::int64_t{to.y - fixed_y} * w.jump) >> 16);
                x = fixed_x >> 16, y = fixed_y >> 16;
            }
            plot(Move{{x, y}, t, w.colour(t), target});
            if constexpr (seldom) w.forbidden = w.after_last[t] | w.after_before[w.last];
            w.before = w.last, w.last = t;
        }
        w.give_back(s);
        s.at = {fixed_x, fixed_y};
        current = {x, y};
        state_ = s;
        return handed_back(plot);
    }

    // The moves of a game that keeps off the region (see region_alone), each
    // handed to plot, as next() and each_move make them: each jump worked
    // out once, for the region's look and for the move.
    template <bool halfway_jump, bool masked, typename Plot>
    Plot plot_region(const Plot& given, int count, point& current) {
        Plot plot = given;  // a copy of its own, which the stores of the moves cannot change
        State s = state_;
        Walk<masked> w(s, colours_.data());
        const std::uint64_t* const region = region_bits();
        int x = current.x, y = current.y;
        Fixed fixed = s.at;
        int tries = s.tries;
        long long refused = 0;
        for (int i = 0; i < count; ++i) {
            tries = std::min(tries + 2, max_tries);
            int t, to_x, to_y;
            Fixed fixed_to = fixed;
            bool stayed = false;
            for (;;) {
                t = w.draw();
                --tries;
                if constexpr (halfway_jump) {
                    to_x = half_of(x, s.targets[t].x), to_y = half_of(y, s.targets[t].y);
                } else {
                    const Fixed target = s.fixed_targets[t];
                    fixed_to = {fixed.x + static_cast<std::int32_t>((std::int64_t{target.x - fixed.x} * w.jump) >> 16),
                                fixed.y + static_cast<std::int32_t>((std::int64_t{target.y - fixed.y} * w.jump) >> 16)};
                    to_x = fixed_to.x >> 16, to_y = fixed_to.y >> 16;
                }
                if (static_cast<unsigned>(to_x) >= region_grid_size || static_cast<unsigned>(to_y) >= region_grid_size)
                    break;
                const unsigned bit = static_cast<unsigned>(to_x) * region_grid_size + static_cast<unsigned>(to_y);
                if ((region[bit >> 6] >> (bit & 63) & 1) == 0) break;
                if (tries <= 0) {
                    stayed = true;
                    break;
                }
            }
            if (stayed) {
                // Refused: the point stays, and the rule's history with it.
                ++refused;
                plot(Move{{x, y}, t, w.colours[colour_at(w.before, t)], s.targets[t]});
                continue;
            }
            const int colour = w.colour(t);
            w.before = w.last, w.last = t;
            w.forbidden = 0;
            x = to_x, y = to_y, fixed = fixed_to;
            plot(Move{{x, y}, t, colour, s.targets[t]});
        }
        w.give_back(s);
        s.at = fixed;
        s.tries = tries;
        s.refused += refused;
        current = {x, y};
        state_ = s;
        return handed_back(plot);
    }

    // The region as a bit a pixel, in the grid's order, made the first time
    // it is asked for: an eighth of the grid's bytes, which stay in the
    // cache beside the page the moves are plotted on.
    const std::uint64_t* region_bits() {
        if (region_bits_.empty()) {
            constexpr std::size_t cells = std::size_t{region_grid_size} * region_grid_size;
            region_bits_.assign((cells + 63) / 64, 0);
            const bool* cell = &(*region_)[0][0];
            for (std::size_t i = 0; i < cells; ++i)
                region_bits_[i >> 6] |= std::uint64_t{cell[i]} << (i & 63);
        }
        return region_bits_.data();
    }

    // The moves of a game of targets alone whose rule refuses often, into
    // out: each number drawn is tried as a move, written out, and taken only
    // if the rule allows it, by masks rather than a branch on the draw
    // (which would be mispredicted as often as the rule refuses).
    template <bool halfway_jump, bool two_back>
    void fill_targets(Move* out, int count, point& current) {
        State s = state_;
        Walk<false> w(s, colours_.data());
        point at = current;
        Fixed fixed = s.at;
        // a where `take` is all ones, else b.
        const auto pick = [](std::int32_t take, std::int32_t a, std::int32_t b) { return (a & take) | (b & ~take); };
        for (int i = 0; i < count;) {
            const int t = w.draw();
            point to;
            Fixed fixed_to = fixed;
            if constexpr (halfway_jump) {
                to = {half_of(at.x, s.targets[t].x), half_of(at.y, s.targets[t].y)};
            } else {
                const Fixed target = s.fixed_targets[t];
                fixed_to = {fixed.x + static_cast<std::int32_t>((std::int64_t{target.x - fixed.x} * w.jump) >> 16),
                            fixed.y + static_cast<std::int32_t>((std::int64_t{target.y - fixed.y} * w.jump) >> 16)};
                to = {fixed_to.x >> 16, fixed_to.y >> 16};
            }
            out[i] = {to, t, w.colour(t), s.targets[t]};
            const int allowed = static_cast<int>(~w.forbidden >> t & 1);
            const std::int32_t take = -allowed;
            const std::uint32_t next_forbidden = two_back ? w.after_last[t] | w.after_before[w.last] : w.after_last[t];
            at = {pick(take, to.x, at.x), pick(take, to.y, at.y)};
            fixed = {pick(take, fixed_to.x, fixed.x), pick(take, fixed_to.y, fixed.y)};
            w.before = pick(take, w.last, w.before);
            w.last = pick(take, t, w.last);
            w.forbidden = static_cast<std::uint32_t>(
                pick(take, static_cast<std::int32_t>(next_forbidden), static_cast<std::int32_t>(w.forbidden)));
            i += allowed;
        }
        w.give_back(s);
        s.at = fixed;
        current = at;
        state_ = s;
    }

    // A game of maps: their numbers, chances and frame, and the point.
    struct Maps {
        double a[max_maps], b[max_maps], c[max_maps], d[max_maps], e[max_maps], f[max_maps];
        std::uint32_t thresholds[max_maps];
        // For each 256th of the random numbers, the first map one of them
        // may choose: the search then seldom goes on, and seldom guesses wrong.
        std::uint8_t first[256];
        double centre_x, centre_y, unit, half;  // the frame, at the size played on
        double size;  // the side of the square played on
        double x, y;
    };

    static Maps maps_of(const Game& game, point start, int size) {
        Maps m{};
        for (std::size_t i = 0; i < game.maps.size(); ++i) {
            const AffineMap& map = game.maps[i];
            m.a[i] = map[AffineMap::a], m.b[i] = map[AffineMap::b], m.c[i] = map[AffineMap::c];
            m.d[i] = map[AffineMap::d], m.e[i] = map[AffineMap::e], m.f[i] = map[AffineMap::f];
        }
        const std::array<std::uint32_t, max_maps> thresholds = choice_thresholds(game.maps);
        std::copy(thresholds.begin(), thresholds.end(), m.thresholds);
        for (std::uint32_t part = 0, t = 0; part < 256; ++part) {
            while ((part << 23) >= m.thresholds[t]) ++t;
            m.first[part] = static_cast<std::uint8_t>(t);
        }
        const Frame frame = frame_of(game);
        m.centre_x = frame.centre_x, m.centre_y = frame.centre_y;
        m.unit = frame.scale * size / 1000, m.half = size / 2;
        m.size = size;
        // From the middle of the starting pixel.
        m.x = frame.plane_x(start.x + 0.5, size), m.y = frame.plane_y(start.y + 0.5, size);
        return m;
    }

    // The map a random number chooses: the first threshold above it, looked
    // for from the first map its 256th may choose.
    static int map_of(const Maps& m, std::uint32_t r) {
        int t = m.first[r >> 23];
        while (r >= m.thresholds[t]) ++t;
        return t;
    }

    // The pixel the point (x, y) is in, or (-1, -1) off the square.
    static point pixel_of(const Maps& m, double x, double y) {
        const double px = (x - m.centre_x) * m.unit + m.half, py = m.half - (y - m.centre_y) * m.unit;
        if (px >= 0 && py >= 0 && px < m.size && py < m.size) return {static_cast<int>(px), static_cast<int>(py)};
        return {-1, -1};
    }

    static int next_map(State& s, Maps& m, point& current) {
        int t;
        do t = map_of(m, static_cast<std::uint32_t>(s.random.next()));
        while (s.forbidden >> t & 1);
        remember(s, t);
        const double x = m.a[t] * m.x + m.b[t] * m.y + m.e[t];
        m.y = m.c[t] * m.x + m.d[t] * m.y + m.f[t];
        m.x = x;
        current = pixel_of(m, m.x, m.y);
        return t;
    }

    // `free`: no rule, nothing forbidden, no hits counted; the last two maps
    // are then kept in registers rather than in the rule's history.
    template <bool free, typename Plot>
    Plot each_map_as(int count, point& current, const Plot& given) {
        Plot plot = given;  // a copy of its own, which the stores of the moves cannot change
        State s = state_;
        const Maps m = *maps_;
        const ColouringRow colouring = colouring_;
        const std::uint8_t* const colours = colours_.data();
        std::uint32_t* const hits = hits_.data();
        const int size = size_;
        double x = m.x, y = m.y;
        int before = s.recent[1], last = s.recent[0];
        point landed = current;
        for (int i = 0; i < count; ++i) {
            int t;
            do t = map_of(m, static_cast<std::uint32_t>(s.random.next()));
            while (!free && (s.forbidden >> t & 1));
            const double nx = m.a[t] * x + m.b[t] * y + m.e[t];
            y = m.c[t] * x + m.d[t] * y + m.f[t];
            x = nx;
            const point at = pixel_of(m, x, y);
            int colour;
            if constexpr (free) {
                colour = colours[colour_at(last, t)];
                before = last, last = t;
            } else {
                remember(s, t);
                colour = colour_of(s, colouring, colours, hits, size, t, at);
            }
            plot(Move{at, t, colour, at});
            landed = at;
        }
        current = landed;
        if constexpr (free) s.recent[1] = before, s.recent[0] = last;
        state_ = s;
        maps_->x = x, maps_->y = y;
        return handed_back(plot);
    }
    template <typename Plot>
    Plot each_map(int count, point& current, const Plot& plot) {
        if (state_.history == 0 && state_.forbidden == 0 && !colouring_.counts_hits)
            return each_map_as<true>(count, current, plot);
        return each_map_as<false>(count, current, plot);
    }

    std::vector<point> targets_;
    std::optional<Maps> maps_;
    ColouringRow colouring_;
    std::vector<std::uint8_t> colours_;  // at colour_at(previous, t), previous n before the second move
    const RegionGrid* region_;
    int size_;
    bool on_square_ = true;  // no target left of or above the square
    State state_{};
    std::vector<std::uint32_t> hits_;
    std::vector<std::uint64_t> region_bits_;  // see region_bits
};

}  // namespace explore
