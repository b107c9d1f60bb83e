// The screens that are not drawings: main menu, chooser, explanation, credits.
#pragma once

#include "app/program.h"

Screen menu();
Screen start();
Screen what();
Screen credits();

struct ExplanationLine {
    int x, y;
    const char* text;
};
// The body of the explanation page, in drawing order.
extern const ExplanationLine explanation_lines[11];
