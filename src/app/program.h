// Start-up and the screen driver.
#pragma once

#include <string>

#include "kit/screen.h"

// Opens the window, says which data files are missing and reads the art grid.
void init();

// Runs one screen and returns the screen it hands over to.
Screen run_screen(Screen screen);

// The name of the screen running (its row's), for the names of pictures.
const char* shown_screen_name();

// The settings text that reproduces what is shown: the explorer's game, or
// a drawing once its build-up has begun (its preset, its placed targets,
// its starting point and the random numbers drawn before it), and while a
// build-up is paused the move it shows, where that text's build-up pauses;
// "" elsewhere.
std::string shown_settings();
// Copies it (Ctrl+C), the window saying so.
void copy_shown_settings();

// Runs screens one after another from `first` until one hands over to `quit`.
void run_screens(Screen first);
