// The explorer's settings as they come from outside the window (the command
// line, the page's address and form) and go back out (the page's address).
#pragma once

#include <optional>
#include <string>

namespace explore {

// Settings to open the explorer with ("" for its last game): it is asked
// for at the button screens' next look, and takes them as it starts or at
// its next look.
void offer_settings(const std::string& text);
std::optional<std::string> take_offered_settings();

// Told the settings text each time the explorer's game changes, and "" as
// the explorer is left.
using SettingsListener = void (*)(const char* text);
void set_settings_listener(SettingsListener listener);
void tell_settings(const std::string& text);

}  // namespace explore
