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

// What the explorer shows beside its settings, for a page that shows it too,
// told with them.
struct Notes {
    std::string preset;    // the preset the game is, or ""
    std::string changes;   // every change made to the settings read or by a control
    std::string picture;   // the fingerprint of the picture drawn, or ""
    std::string view;      // what the view shows: the whole or how magnified, and the copies
    bool placing = false;  // presses in the picture place targets
};
using NotesListener = void (*)(const Notes& notes);
void set_notes_listener(NotesListener listener);
void tell_notes(const Notes& notes);

// A page that holds a settings field of its own, beside a picture shown
// alone: T asks it to take the typing. False where there is none to ask.
using FieldListener = void (*)();
void set_field_listener(FieldListener listener);
bool ask_for_field();

}  // namespace explore
