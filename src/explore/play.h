// A game drawn on the active page, as a drawing draws itself: the look's
// page, the targets and the starting point, then the moves building up with
// their counter (a press finishes them).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/region_reader.h"
#include "game.h"

namespace explore {

// Frames of a build-up: about two seconds at the drawings' frame pace,
// whatever the number of moves.
inline constexpr int build_up_frames = 125;

// The page as the moves find it: the look's, the targets, the starting point.
void draw_setup(const Game& game);

// How a game played went: the moves the region refused (see
// Mover::refused), and whether Escape left it before its end.
struct Played {
    long long refused = 0;
    bool left = false;
};

// The setup, then the moves; `after` is said when they end. In a window
// Escape leaves them.
Played play_game(const Game& game, const char* after);

// A game drawn on the active page without a build-up, some of its moves at
// a time: the setup at once, then the moves, the counter when they are all
// made. Drawn out, the page is the one play_game leaves.
class Filling {
public:
    explicit Filling(const Game& game);
    ~Filling();
    // Up to `count` more moves onto the active page; each page pixel whose
    // colour they may have changed is added to `changed` (the counter's too,
    // once it is drawn). Returns whether any remain.
    bool more(int count, std::vector<point>& changed);
    bool done() const;
    // The moves the region refused so far.
    long long refused() const;

private:
    struct Moves;
    std::unique_ptr<Moves> moves_;
};

// What is said of a game whose moves the region refused, in a sentence;
// empty when it refused none.
std::string refused_share(long long refused, long long moves);

// A drawing played as its preset (a drawing on a fixed square or pentagon):
// the look's page on the active page, already reset, the starting point
// chosen under the prompt, then the moves, drawn from the C library's rand()
// as every drawing's are, keeping off `region` where the rule says so.
void play_drawing(std::string_view preset, const RegionGrid& region);

// Eight hex digits of a hash of the visible page's colour numbers (or of
// page `page`'s): the same for the same settings on every device, whatever
// its screen.
std::string fingerprint();
std::string fingerprint(int page);

}  // namespace explore
