// Data that lives for the whole run, start-up and the screen driver.
#pragma once

#include "data/art_reader.h"
#include "data/input_file.h"
#include "data/region_reader.h"

extern InputFile fin;     // the art file, "illuminatti.in"
extern InputFile mandel;  // the region file, "nebunie.in"
extern char ILLUMINATTI[art_size][art_size];
extern RegionGrid M;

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

// Opens the window and reads the art grid.
void init();

// Runs one screen and returns the screen it hands over to.
Screen run_screen(Screen screen);

// Runs screens one after another from `first` until one hands over to `quit`.
void run_screens(Screen first);
