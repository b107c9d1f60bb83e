// The data that lives for the whole run: the two data files and what is read
// from them.
#pragma once

#include "art_reader.h"
#include "input_file.h"
#include "region_reader.h"

extern InputFile fin;                         // the art file, "illuminatti.in", read at start-up
extern InputFile mandel;                      // the region file, "nebunie.in", read on the first nebunie visit
extern char ILLUMINATTI[art_size][art_size];  // the credits art, one line of the art file a row
extern RegionGrid M;                          // the forbidden region, M[x][y] by pixel
