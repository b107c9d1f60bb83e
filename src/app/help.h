// What help lists, from the program's tables: the rules, colourings and
// presets by their names and the keys with what they do, as --help prints
// them and as the manual page's sections.
#pragma once

#include <string>

std::string help_lists();
// The same as the manual page's subsections (roff), for the man page tool.
std::string manual_lists();
