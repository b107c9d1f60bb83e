// rand() and srand() as the GNU C library computes them, so that the page
// makes the same random choices as the desktop program, whose unseeded
// rand() starts as srand(1) does. The additive feedback generator of
// random(3), type 3: 34 values seeded by a multiplicative generator, each
// next value the sum of the values 31 and 3 places back, shifted right once.
#include <cstdint>
#include <cstdlib>

namespace {

struct GlibcRandom {
    std::int32_t r[34];
    int i = 0;  // index of the next value in the ring of the last 34
    bool seeded = false;

    void seed(unsigned s) {
        r[0] = static_cast<std::int32_t>(s == 0 ? 1 : s);
        for (int k = 1; k < 31; ++k) {
            // 16807 * r[k - 1] % 2147483647 without overflow (Schrage).
            const std::int32_t hi = r[k - 1] / 127773, lo = r[k - 1] % 127773;
            std::int32_t word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            r[k] = word;
        }
        for (int k = 31; k < 34; ++k) r[k] = r[k - 31];
        i = 0;
        seeded = true;
        // The first 310 values are thrown away.
        for (int k = 0; k < 310; ++k) next();
    }

    int next() {
        if (!seeded) seed(1);
        // The ring holds r[n - 34] ... r[n - 1] at positions n mod 34.
        const std::uint32_t value =
            static_cast<std::uint32_t>(r[(i + 34 - 31) % 34]) + static_cast<std::uint32_t>(r[(i + 34 - 3) % 34]);
        r[i] = static_cast<std::int32_t>(value);
        i = (i + 1) % 34;
        return static_cast<int>(value >> 1);
    }
};

GlibcRandom generator;

}  // namespace

extern "C" {
int rand() { return generator.next(); }
void srand(unsigned seed) { generator.seed(seed); }
}
