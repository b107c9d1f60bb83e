// The keys that work wherever the window is, as help and the explorer's
// bottom line name them: those a build-up takes (the layer's run_keys),
// and full screen.
#pragma once

#include <array>

#include "gfx/backend.h"

// A key's name as a person reads it.
constexpr const char* key_name(int code) {
    switch (code) {
        case ' ': return "Space";
        case gfx::key_left: return "Left arrow";
        case gfx::key_right: return "Right arrow";
        case gfx::key_escape: return "Escape";
        case gfx::key_save: return "Ctrl+S";
        case gfx::key_copy: return "Ctrl+C";
        case 'p': return "P";
        case 's': return "S";
        case '+': return "+";
        case '-': return "-";
        default: return "";
    }
}

struct KeyRow {
    int code;          // one of the run keys, or 0 for F11, which the window takes itself
    const char* what;  // what it does, from a verb on
};

inline constexpr auto window_keys = std::to_array<KeyRow>({
    {' ', "pauses a build-up, and goes on (P too)"},
    {gfx::key_right, "while paused, shows the next move with its jump"},
    {gfx::key_left, "while paused, takes the last move shown back"},
    {'s', "builds up slowly, or at full speed again"},
    {'+', "builds up faster"},
    {'-', "builds up slower"},
    {gfx::key_escape, "leaves a build-up where it may be left"},
    {gfx::key_save, "saves the picture the window shows, as a PNG"},
    {gfx::key_copy, "copies the picture shown"},
    {0, "shows the window full screen, and back"},
});

static_assert([] {
    for (const KeyRow& k : window_keys)
        if (k.code != 0 && (!gfx::is_run_key(k.code) || !*key_name(k.code))) return false;
    return true;
}());

constexpr const char* name_of(const KeyRow& k) { return k.code ? key_name(k.code) : "F11"; }
