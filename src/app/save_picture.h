// Ctrl+S on the desktop: the picture the window shows, at its device
// pixels, written as a PNG into the user's pictures folder.
#pragma once

#include <string>

// `xdg-user-dir PICTURES` where that names a folder, else $HOME, else ".".
std::string pictures_folder();

// Writes chaos-game-SCREEN-YYYYMMDD-HHMMSS.png there and says where in the
// window's title; a picture that cannot be written is said in one line on
// standard error and in the title, and the program goes on.
void save_shown_picture();
