// The moves of square_1 without the program, for the bare twins: the same
// rule (any corner but the last one used) and the same rand() calls.
#pragma once

#include <cstdlib>

#include "kit/kit.h"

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
