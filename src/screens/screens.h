// The screens that are not drawings: main menu, chooser, explanation, credits.
#pragma once

#include "kit/screen.h"

Screen menu();
Screen start();
Screen what();
Screen credits();
