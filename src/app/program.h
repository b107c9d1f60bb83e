// Start-up and the screen driver.
#pragma once

#include "kit/screen.h"

// Opens the window, says which data files are missing and reads the art grid.
void init();

// Runs one screen and returns the screen it hands over to.
Screen run_screen(Screen screen);

// Runs screens one after another from `first` until one hands over to `quit`.
void run_screens(Screen first);
