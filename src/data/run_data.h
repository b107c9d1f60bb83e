// The data that lives for the whole run: the two data files and what is read
// from them.
#pragma once

#include <string>
#include <vector>

#include "art_reader.h"
#include "input_file.h"
#include "region_reader.h"

extern InputFile fin;                         // the art file, "illuminatti.in", read at start-up
extern InputFile mandel;                      // the region file, "nebunie.in", read on the first nebunie visit
extern char ILLUMINATTI[art_size][art_size];  // the credits art, one line of the art file a row
extern RegionGrid M;                          // the forbidden region, M[x][y] by pixel

// Where the data files are looked for, in order: the working folder, the
// installed data folder, and the data folder beside the program (an install
// moved elsewhere). Each file is opened from the first that holds it.
std::vector<std::string> data_folders();

// A data file found in none of the folders, or that cannot be read, is said
// in one line on standard error; the program goes on without it.
void say_missing_data_files();

// Read the art file into ILLUMINATTI and the region file into M. What was
// wrong with a file (a line too long, a value that is not 0 or 1) is said in
// one line on standard error; the program goes on with what could be read.
void load_art();
void load_region();

// The region file read again from its start, once per file, into a grid of
// its own:
// the explorer's, which leaves the nebunie drawing's reading where it is.
const RegionGrid& region_read_again();
