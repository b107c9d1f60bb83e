// The moves of a game: which target comes next under its rule, where the
// point lands, the colour of the pixel. Random numbers are drawn as the
// drawings draw them, rand() % n until a target is allowed, from the game's
// own generator, so that a game reproduces a drawing exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "data/region_reader.h"
#include "game.h"
#include "random.h"

namespace explore {

class Mover {
public:
    // `region`: the grid avoid_region keeps off (a game with another rule
    // may pass none).
    Mover(const Game& game, const RegionGrid* region)
        : targets_(explore::targets(game)),
          n_(static_cast<int>(targets_.size())),
          modulo_(UINT64_MAX / static_cast<std::uint64_t>(n_) + 1),
          rule_(game.rule),
          k_(game.k),
          colouring_(game.colouring),
          jump_(game.jump),
          region_(game.rule == Rule::avoid_region ? region : nullptr),
          forbidden_(game.not_first >= 0 ? 1u << game.not_first : 0u),
          random_(game.seed) {
        for (const point& t : targets_) fixed_targets_.push_back({fixed(t.x), fixed(t.y)});
        at_ = {fixed(game.start.x), fixed(game.start.y)};
        if (colouring_ == Colouring::hits) hits_.assign(static_cast<std::size_t>(page_size) * page_size, 0);
    }

    // Moves `current` (the point as a pixel) and returns the target it went
    // towards.
    int step(point& current) {
        int t;
        if (region_) {
            int tries = 0;
            do {
                t = die();
                // Every target closed to the point: it stays where it is.
                if (++tries == 64 && all_blocked(current)) {
                    stuck_ = true;
                    return t;
                }
            } while (blocked(landing(current, t)));
        } else {
            do t = die();
            while (forbidden_ >> t & 1);
            forbid_after(t);
        }
        current = land(current, t);
        return t;
    }

    int colour(int target, point p) {
        switch (colouring_) {
            case Colouring::one: return 8;
            case Colouring::target: return target_colour(target);
            case Colouring::hits:
                if (p.x < 0 || p.y < 0 || p.x >= page_size || p.y >= page_size) return 8;
                return hits_colour(++hits_[static_cast<std::size_t>(p.y) * page_size + p.x]);
        }
        return 8;
    }

    // Whether the point ever found every target closed to it.
    bool stuck() const { return stuck_; }
    const std::vector<point>& targets() const { return targets_; }

private:
    static constexpr int page_size = 1000;
    __extension__ typedef unsigned __int128 wide;
    struct Fixed {
        std::int32_t x, y;  // 1/65536ths of a pixel
    };
    // A pixel's centre.
    static std::int32_t fixed(int pixel) { return pixel * jump_one + jump_half; }

    int die() {
        // rand() % n, without a division.
        const std::uint64_t low = modulo_ * static_cast<std::uint32_t>(random_.next());
        return static_cast<int>((static_cast<wide>(low) * static_cast<std::uint32_t>(n_)) >> 64);
    }

    // Halfway moves are the drawings' own: whole pixels, each division
    // truncating. Other jumps keep the point to 1/65536th of a pixel.
    point landing(point current, int t) const {
        if (jump_ == jump_half) return halfway(current, targets_[t]);
        const Fixed to = fixed_targets_[t];
        const std::int32_t x = at_.x + static_cast<std::int32_t>((std::int64_t{to.x - at_.x} * jump_) >> 16);
        const std::int32_t y = at_.y + static_cast<std::int32_t>((std::int64_t{to.y - at_.y} * jump_) >> 16);
        return {x >> 16, y >> 16};
    }
    point land(point current, int t) {
        if (jump_ == jump_half) return halfway(current, targets_[t]);
        const Fixed to = fixed_targets_[t];
        at_.x += static_cast<std::int32_t>((std::int64_t{to.x - at_.x} * jump_) >> 16);
        at_.y += static_cast<std::int32_t>((std::int64_t{to.y - at_.y} * jump_) >> 16);
        return {at_.x >> 16, at_.y >> 16};
    }

    bool blocked(point p) const {
        return p.x >= 0 && p.y >= 0 && p.x < region_grid_size && p.y < region_grid_size && (*region_)[p.x][p.y];
    }
    bool all_blocked(point current) const {
        for (int t = 0; t < n_; ++t)
            if (!blocked(landing(current, t))) return false;
        return true;
    }

    void forbid_after(int t) {
        const auto round = [&](int steps) { return 1u << ((t + steps) % n_); };
        switch (rule_) {
            case Rule::none:
            case Rule::avoid_region: forbidden_ = 0; break;
            case Rule::not_last: forbidden_ = 1u << t; break;
            case Rule::not_before_last: forbidden_ = last_ < 0 ? 0 : 1u << last_; break;
            case Rule::not_opposite: forbidden_ = round(n_ / 2) | (n_ % 2 ? round(n_ / 2 + 1) : 0); break;
            case Rule::not_neighbour: forbidden_ = round(1) | round(n_ - 1); break;
            case Rule::not_round: forbidden_ = round(k_); break;
            case Rule::not_last_two: forbidden_ = 1u << t | (last_ < 0 ? 0 : 1u << last_); break;
        }
        last_ = t;
    }

    std::vector<point> targets_;
    std::vector<Fixed> fixed_targets_;
    int n_;
    std::uint64_t modulo_;
    Rule rule_;
    int k_;
    Colouring colouring_;
    int jump_;
    const RegionGrid* region_;
    std::uint32_t forbidden_;
    int last_ = -1;
    Fixed at_{};
    GlibcRandom random_;
    std::vector<std::uint32_t> hits_;
    bool stuck_ = false;
};

}  // namespace explore
