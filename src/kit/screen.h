// The screens, as each screen names the one it hands over to.
#pragma once

// One per screen, and `quit` for the end of the program.
enum class Screen {
    menu,
    start,
    what,
    credits,
    sierpinski_3,
    sierpinski_N,
    square_1,
    square_2,
    square_3,
    pentagon_1,
    pentagon_2,
    nebunie,
    quit,
};
