// The eight chaos-game drawings reached from the chooser.
#pragma once

#include "kit/screen.h"

Screen sierpinski_3();
Screen sierpinski_N();
Screen square_1();
Screen square_2();
Screen square_3();
Screen pentagon_1();
Screen pentagon_2();
Screen nebunie();
