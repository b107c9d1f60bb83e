/*
 * Holds one pending offer for the explorer and passes its settings and notes out to listeners. An
 * offer stays until it is taken, and a later one replaces it.
 */
#include "link.h"

#include <utility>

#include "kit/kit.h"

namespace explore {

namespace {
// Kept apart from offered_game, because an offer of the last game carries no reading.
bool offered = false;
std::optional<Reading> offered_game;  // none: the explorer's last game
SettingsListener listener = nullptr;
std::string told;
NotesListener notes_listener = nullptr;
FieldListener field_listener = nullptr;

void offer(std::optional<Reading> reading) {
    offered = true;
    offered_game = std::move(reading);
    ask_for_screen(Screen::explorer);
}
}  // namespace

void offer_game(const Reading& reading) { offer(reading); }

void offer_settings(const std::string& text) {
    offer(text.empty() ? std::nullopt : std::optional<Reading>(read_settings(text)));
}

// The result is empty both when nothing was offered and when the last game was; only the latter
// also clears the asked screen.
std::optional<Reading> take_offered_game() {
    if (!std::exchange(offered, false)) return std::nullopt;
    take_asked_screen();  // the explorer's, now answered
    return std::exchange(offered_game, std::nullopt);
}

void set_settings_listener(SettingsListener l) { listener = l; }

// Stored before the call, so a listener that reads told_settings() gets the new text.
void tell_settings(const std::string& text) {
    told = text;
    if (listener) listener(text.c_str());
}

const std::string& told_settings() { return told; }
void set_notes_listener(NotesListener l) { notes_listener = l; }

void tell_notes(const Notes& notes) {
    if (notes_listener) notes_listener(notes);
}

void set_field_listener(FieldListener l) { field_listener = l; }

bool ask_for_field() {
    if (!field_listener) return false;
    field_listener();
    return true;
}

}  // namespace explore
