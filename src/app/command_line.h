// The program's command line: the screen to start on and what to say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/screen.h"

struct Command {
    Screen first = Screen::menu;
    std::optional<std::string> settings;  // for the explorer
    std::string out, err;                 // to print before anything else
    int exit_status = -1;                 // >= 0: end at once with it
};

// chaos-game [--explore [SETTINGS...]] [--strict] | --help | --version
Command read_command_line(const std::vector<std::string>& args);
