// The restricted games on the fixed square and pentagon.
#include <cstdlib>

#include "moves/chaos_run.h"
#include "drawings.h"
#include "moves/polygons.h"

namespace {

// Vertices forbidden for the next move: the offsets from the last vertex used,
// and the one vertex forbidden before the first move.
struct VertexRule {
    int offsets[2];
    int first_forbidden;
    int moves;
};

// n, the polygon's number of vertices, is known here so that each move's
// remainders cost no division.
template <int n>
Screen play_restricted(const Polygon& polygon, const VertexRule& rule) {
    screen_reset_forgetting_presses();
    draw_polygon(polygon, 3);
    settextstyle(3, 0, 3);
    point current = choose_starting_point();

    int forbidden[2] = {rule.first_forbidden, rule.first_forbidden};
    const auto choose = [&](point) {
        int die;
        do {
            die = rand() % n;
        } while (die == forbidden[0] || die == forbidden[1]);
        forbidden[0] = (die + rule.offsets[0]) % n;
        forbidden[1] = (die + rule.offsets[1]) % n;
        return die;
    };
    run_moves(current, polygon.vertices, rule.moves, {100, 50}, choose, [](int) { return 8; });

    clearmouse();  // presses recorded before the press wait
    press_wait();
    return Screen::start;
}

}  // namespace

static_assert(square.count == 4 && pentagon.count == 5);
Screen square_1() { return play_restricted<4>(square, {{0, 0}, 0, 100001}); }
Screen square_2() { return play_restricted<4>(square, {{3, 3}, 3, 100001}); }
Screen square_3() { return play_restricted<4>(square, {{2, 2}, 3, 100001}); }
Screen pentagon_1() { return play_restricted<5>(pentagon, {{0, 0}, 0, 150001}); }
Screen pentagon_2() { return play_restricted<5>(pentagon, {{1, 4}, 0, 100001}); }
