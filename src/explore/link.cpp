/*
 * Holds at most one offered text, a newer offer replacing an older one, until it is taken. An
 * empty text still counts as an offer.
 */
#include "link.h"

#include <utility>

#include "kit/kit.h"

namespace explore {

namespace {
std::optional<std::string> offered;
SettingsListener listener = nullptr;
}  // namespace

void offer_settings(const std::string& text) {
    offered = text;
    ask_for_screen(Screen::explorer);
}

std::optional<std::string> take_offered_settings() {
    // With nothing offered, a screen asked for by others stays pending.
    if (offered) take_asked_screen();  // the explorer's, now answered
    return std::exchange(offered, std::nullopt);
}

void set_settings_listener(SettingsListener l) { listener = l; }

void tell_settings(const std::string& text) {
    if (listener) listener(text.c_str());
}

}  // namespace explore
