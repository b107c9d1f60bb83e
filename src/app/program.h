// Start-up and the screen driver.
#pragma once

#include "kit/screen.h"

// Opens the window, says which data files are missing and reads the art grid.
void init();

// Runs one screen and returns the screen it hands over to.
Screen run_screen(Screen screen);

// The name of the screen running (its row's), for the names of pictures.
const char* shown_screen_name();

// Runs screens one after another from `first` until one hands over to `quit`.
void run_screens(Screen first);
