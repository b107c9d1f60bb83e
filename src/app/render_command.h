// The render command: a game drawn headless into a PNG file.
#pragma once

#include "command_line.h"

// Returns the program's exit status: 0, or 1 when the file cannot be
// written or the memory is not there (said in one line on standard error).
int run_render(const RenderJob& job);
