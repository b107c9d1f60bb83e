// The moves of the program without the program, for the bare twins: the
// same rule and the same rand() calls.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "explore/game.h"
#include "explore/random.h"
#include "kit/kit.h"

// square_1: any corner but the last one used, from the C library's rand().
struct BareSquareMoves {
    point current{500, 500};
    int forbidden = 0;

    point next() {
        static constexpr point corners[4] = {{150, 150}, {850, 150}, {850, 850}, {150, 850}};
        int die;
        do {
            die = rand() % 4;
        } while (die == forbidden);
        forbidden = die;
        return current = halfway(current, corners[die]);
    }
};

// An explorer's game on a square of `size`: its targets, jump and rule (one
// that looks one move back) read from it once, then a plain loop of the
// game's own generator.
class BareGameMoves {
public:
    BareGameMoves(const explore::Game& game, int size) : random_(game.seed), jump_(game.jump) {
        targets_ = explore::targets(game);
        n_ = static_cast<int>(targets_.size());
        for (point& p : targets_) p = {p.x * size / 1000, p.y * size / 1000};
        // A rule looking one move back, as the figures' rules do.
        const explore::RuleRow& rule = explore::row_of(game.rule);
        for (int i = 0; i < n_ && rule.history == 1; ++i) after_[i] = rule.forbids(1, i, n_, game.k);
        forbidden_ = game.not_first >= 0 ? 1u << game.not_first : 0u;
        at_ = {game.start.x * size / 1000, game.start.y * size / 1000};
        fx_ = at_.x * 65536 + 32768, fy_ = at_.y * 65536 + 32768;
    }

    // The next point; `die` is the target it went towards.
    point next(int& die) {
        do die = random_.next() % n_;
        while (forbidden_ >> die & 1);
        forbidden_ = after_[die];
        const point t = targets_[static_cast<std::size_t>(die)];
        if (jump_ == explore::jump_half) return at_ = halfway(at_, t);
        fx_ += static_cast<std::int32_t>((std::int64_t{t.x * 65536 + 32768 - fx_} * jump_) >> 16);
        fy_ += static_cast<std::int32_t>((std::int64_t{t.y * 65536 + 32768 - fy_} * jump_) >> 16);
        return at_ = {fx_ >> 16, fy_ >> 16};
    }

private:
    GlibcRandom random_;
    int jump_, n_ = 0;
    std::vector<point> targets_;
    std::uint32_t after_[explore::max_targets] = {};
    std::uint32_t forbidden_ = 0;
    point at_;
    std::int32_t fx_ = 0, fy_ = 0;
};
