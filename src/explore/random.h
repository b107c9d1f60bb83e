// The GNU C library's rand(): the additive feedback generator of random(3),
// type 3. 34 values seeded by a multiplicative generator, each next value the
// sum of the values 31 and 3 places back, shifted right once. A game seeded
// with s makes the choices a drawing makes after srand(s), on every platform.
#pragma once

#include <cstdint>

class GlibcRandom {
public:
    GlibcRandom() : GlibcRandom(1) {}
    explicit GlibcRandom(unsigned seed) { reseed(seed); }

    void reseed(unsigned s) {
        r_[0] = static_cast<std::int32_t>(s == 0 ? 1 : s);
        for (int k = 1; k < 31; ++k) {
            // 16807 * r[k - 1] % 2147483647 without overflow (Schrage).
            const std::int32_t hi = r_[k - 1] / 127773, lo = r_[k - 1] % 127773;
            std::int32_t word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            r_[k] = word;
        }
        for (int k = 31; k < 34; ++k) r_[k] = r_[k - 31];
        i_ = 0;
        // The first 310 values are thrown away.
        for (int k = 0; k < 310; ++k) next();
    }

    int next() {
        // The ring holds r[n - 34] ... r[n - 1] at positions n mod 34.
        const int back31 = i_ >= 31 ? i_ - 31 : i_ + 3, back3 = i_ >= 3 ? i_ - 3 : i_ + 31;
        const std::uint32_t value = static_cast<std::uint32_t>(r_[back31]) + static_cast<std::uint32_t>(r_[back3]);
        r_[i_] = static_cast<std::int32_t>(value);
        i_ = i_ == 33 ? 0 : i_ + 1;
        return static_cast<int>(value >> 1);
    }

private:
    std::int32_t r_[34];
    int i_ = 0;  // position of the next value in the ring of the last 34
};
