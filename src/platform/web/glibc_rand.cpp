// rand() and srand() as the GNU C library computes them, so that the page
// makes the same random choices as the desktop program, whose unseeded
// rand() starts as srand(1) does.
#include <cstdlib>

#include "explore/random.h"

namespace {
GlibcRandom generator;
}  // namespace

extern "C" {
int rand() { return generator.next(); }
void srand(unsigned seed) { generator.reseed(seed); }
}
