// The chaos-game drawings reached from the chooser: Sierpinski's triangles
// on placed points, and the drawings that are their preset played.
#pragma once

#include <algorithm>
#include <cstddef>

#include "kit/screen.h"

Screen sierpinski_3();
Screen sierpinski_N();

// A drawing that is its preset: the preset's page, the starting point
// chosen under its prompt, the preset played from it; a press then returns
// to the chooser.
Screen play_preset(const char* preset);

// A preset's name as a template argument, which gives each drawing that is
// its preset a function of its own, `play_named_preset<"name">`.
template <std::size_t N>
struct PresetName {
    char text[N];
    constexpr PresetName(const char (&name)[N]) { std::copy_n(name, N, text); }
};
template <PresetName name>
Screen play_named_preset() {
    return play_preset(name.text);
}
