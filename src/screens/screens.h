// The screens that are not drawings: main menu, chooser, explanation, credits.
#pragma once

#include "kit/screen.h"

Screen menu();
Screen start();
Screen what();
Screen credits();

// A text in colour 8 with its top-left corner.
struct Label {
    int x, y;
    const char* text;
};
// The body of the explanation page, in drawing order.
extern const Label explanation_lines[11];
