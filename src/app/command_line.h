// The program's command line: the screen to start on and what to say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explore/game.h"
#include "explore/settings.h"
#include "kit/screen.h"

// A game to draw for print, headless, into a PNG file.
struct RenderJob {
    explore::Game game;
    int size = 0;
    long long moves = 0;
    std::string output;
};

struct Command {
    Screen first = Screen::menu;
    std::optional<explore::Reading> explore;  // the explorer's game, as read
    std::string out, err;                 // to print before anything else
    int exit_status = -1;                 // >= 0: end at once with it
    std::optional<RenderJob> render;
};

// chaos-game [--explore [SETTINGS...]] [--strict] | --help | --version
// chaos-game render (DRAWING | SETTINGS...) --size N -o FILE.png [--moves N] [--strict]
Command read_command_line(const std::vector<std::string>& args);
