/*
 * Gathers the program's tables into one set of titled lists and prints it in two forms, plain text
 * for --help and roff for the manual page. Both forms start from lists(), so a new rule,
 * colouring, preset or key row shows up in each without a change here.
 */
#include "help.h"

#include <vector>

#include "explore/game.h"
#include "explore/settings.h"
#include "kit/keys.h"
#include "screens/screens.h"

namespace {

struct Item {
    std::string name, what;
};
struct List {
    const char* title;
    std::vector<Item> items;
};

// The explorer's keys: a toggle's one, a stepper's down and up.
std::string keys_of(const ControlKeys& control) {
    std::string keys;
    // Each character is one key, so the keys "ab" are listed as "a b".
    for (const char* k = control.keys; *k; ++k) {
        if (!keys.empty()) keys.push_back(' ');
        keys.push_back(*k);
    }
    return keys;
}

std::vector<List> lists() {
    List rules{"Rules (rule=NAME)", {}}, colourings{"Colourings (colour=NAME)", {}}, presets{"Presets (preset=NAME)", {}};
    for (const explore::RuleRow& r : explore::rule_table) rules.items.push_back({r.name, r.description});
    for (const explore::ColouringRow& c : explore::colouring_table) colourings.items.push_back({c.name, c.description});
    for (const explore::Preset& p : explore::preset_table) presets.items.push_back({p.name, p.title});
    List keys{"Keys", {}};
    for (const KeyRow& k : window_keys) keys.items.push_back({name_of(k), k.what});
    // This row is written by hand, so it must be kept in step with the main menu.
    keys.items.push_back({"E", "on the main menu, opens the explorer"});
    for (const ControlKeys& c : explorer_controls())
        keys.items.push_back({keys_of(c), std::string("in the explorer: ").append(c.name)});
    return {rules, colourings, presets, keys};
}

// In the manual page a backslash is written \e, a hyphen \-, and a leading
// dot or quote would start a request.
std::string roff(const std::string& text) {
    std::string out;
    // The \& prints nothing; it only keeps the dot or quote from being first on its line.
    if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out.append("\\&");
    for (const char c : text) {
        if (c == '\\' || c == '-') out.push_back('\\');
        out.push_back(c == '\\' ? 'e' : c);
    }
    return out;
}

}  // namespace

std::string help_lists() {
    std::string text;
    for (const List& list : lists()) {
        text.append("\n").append(list.title).append(":\n");
        for (const Item& item : list.items) {
            const std::size_t at = text.size();
            text.append("  ").append(item.name);
            // Two spaces at least between the name and what it does.
            const std::size_t used = text.size() - at;
            // Descriptions line up at column 24, counting the indent of two. The name "square_1"
            // uses 10 columns and gets 14 spaces; one of 21 letters uses 23, so it gets the least,
            // two, and its description starts at column 25.
            text.append(used + 2 <= 24 ? 24 - used : 2, ' ').append(item.what).append("\n");
        }
    }
    return text;
}

std::string manual_lists() {
    std::string text;
    for (const List& list : lists()) {
        text.append(".SS ").append(roff(list.title)).append("\n");
        // After .TP the next line is the hanging tag, here the name in bold, and the line after it
        // is the body.
        for (const Item& item : list.items)
            text.append(".TP\n.B ").append(roff(item.name)).append("\n").append(roff(item.what)).append("\n");
    }
    return text;
}
