// The explorer's game as it comes from outside the window (the command
// line, the page's address and form) and its settings text as it goes back
// out (the page's address).
#pragma once

#include <optional>
#include <string>

#include "settings.h"

namespace explore {

// A game to open the explorer with, as read (with what reading changed),
// or its settings text, read now ("" for the explorer's last game): the
// explorer is asked for at the button screens' next look, and takes the
// game as it starts or at its next look.
void offer_game(const Reading& reading);
void offer_settings(const std::string& text);
// The game offered, if any; taking it answers the explorer's asking, its
// last game offered too.
std::optional<Reading> take_offered_game();

// Told the settings text each time the explorer's game changes, and "" as
// the explorer is left.
using SettingsListener = void (*)(const char* text);
void set_settings_listener(SettingsListener listener);
void tell_settings(const std::string& text);
// The text told last: the explorer's game as it stands, "" once it is left.
const std::string& told_settings();

}  // namespace explore
