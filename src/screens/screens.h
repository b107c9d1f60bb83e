// The screens that are not drawings: main menu, chooser, explanation,
// credits, and the explorer of games of one's own.
#pragma once

#include <vector>

#include "kit/screen.h"

Screen menu();
Screen start();
Screen what();
Screen credits();
Screen explorer();

// The explorer's controls, top to bottom, then its keys without a button,
// as help lists them: what each is and its keys (a toggle's one, a
// stepper's down and up).
struct ControlKeys {
    const char* name;
    const char* keys;
};
std::vector<ControlKeys> explorer_controls();
