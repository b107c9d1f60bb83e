// The screens that are not drawings: main menu, chooser, explanation,
// credits, and the explorer of games of one's own.
#pragma once

#include "kit/screen.h"

Screen menu();
Screen start();
Screen what();
Screen credits();
Screen explorer();
