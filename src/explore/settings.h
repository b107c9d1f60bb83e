// The settings text of a game: one line of key=value words, such as
//   v=5 r=1/2 rule=not-neighbour colour=target moves=1e6 seed=1
// the same in the page's address, on the command line and on the explorer's
// screen. Words are separated by spaces or '&'; `preset=NAME` stands for a
// preset's words (later words change them).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game.h"

namespace explore {

struct Reading {
    Game game;
    // What could not be taken as written and what was used instead, in one
    // line; empty when everything was. The first few only, and how many
    // more, in `changes`; all of them in `every_change`.
    std::string changes;
    std::string every_change;
};

// Never fails: whatever cannot be read is replaced by the nearest valid
// setting, and said in `changes`.
Reading read_settings(std::string_view text);
// The nearest valid game to one made in code, and what was changed: the
// game read_settings(write_settings(game)) gives, without the text (what
// the text would leave out unsaid, such as placed points of a look with
// its own targets, is said).
Reading normalise(const Game& game);
// The shortest text that reads back as `game`: settings at their defaults
// (no centre, no midpoints, the plain look, no first-move rule) are left out.
std::string write_settings(const Game& game);

// The jump as written: "1/2", "2/3", "1/3", "1/phi" or a decimal such as 0.45.
std::string write_jump(int jump);
// The next jump up (+1) or down (-1) among the controls' steps: every 0.05,
// and the named fractions.
int step_jump(int jump, int direction);
// A view's magnification as written: 8, 2.5, 1000000.
std::string write_zoom(std::int64_t zoom);
// The number of moves as written: 1e5 for a power of ten, else digits.
std::string write_moves(int moves);
// Millionths as the shortest decimal: 850000 as 0.85, -1600000 as -1.6.
std::string write_millionths(std::int32_t value);

struct Preset {
    const char* name;
    const char* title;
    const char* settings;
    const char* description;  // one line, for a learner
};
// The drawings' own games first, each giving that drawing's page for
// the same seed and starting point, then games that show what rules can do,
// then the classic fractals of affine maps, from their published codes.
extern const std::span<const Preset> preset_table;
const Preset* find_preset(std::string_view name);

}  // namespace explore
