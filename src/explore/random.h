// The GNU C library's rand(): the additive feedback generator of random(3),
// type 3. 34 values seeded by a multiplicative generator, each next value the
// sum of the values 31 and 3 places back, shifted right once. A game seeded
// with s makes the choices a drawing makes after srand(s), on every platform.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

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
        n_ = 34;
        // The first 310 values are thrown away.
        for (int k = 0; k < 310; ++k) next();
    }

    // As n calls of next(), in time that grows with the digits of n: each
    // value is a sum of the 31 before it (mod 2^32), so r[m + j] is a fixed
    // combination of r[m - 31] ... r[m - 1], its weights those of
    // x^(j + 31) mod x^31 - x^28 - 1.
    void skip(std::uint64_t n) {
        if (n < 64) {
            while (n-- > 0) next();
            return;
        }
        // The last 31 values made, oldest first.
        std::uint32_t last[31];
        for (int k = 0; k < 31; ++k) last[k] = static_cast<std::uint32_t>(r_[(n_ - 31 + k) & mask]);
        // The ring then holds the 34 values before the (n + 1)th from now:
        // r[m + n - 34 + j], whose weights are x^(n - 3 + j) mod P, where
        // x^k stands for last[k].
        n_ += static_cast<unsigned>(n);
        Poly weights = power(n - 3);
        for (int j = 0; j < 34; ++j) {
            std::uint32_t v = 0;
            for (int k = 0; k < 31; ++k) v += weights[k] * last[k];
            r_[(n_ - 34 + static_cast<unsigned>(j)) & mask] = static_cast<std::int32_t>(v);
            weights = times_x(weights);
        }
    }

    int next() {
        // r[n] = r[n - 31] + r[n - 3], kept at n mod 64: a mask, no branch.
        const std::uint32_t value = static_cast<std::uint32_t>(r_[(n_ - 31) & mask]) +
                                    static_cast<std::uint32_t>(r_[(n_ - 3) & mask]);
        r_[n_ & mask] = static_cast<std::int32_t>(value);
        ++n_;
        return static_cast<int>(value >> 1);
    }

private:
    // A polynomial of degree below 31 over the integers mod 2^32, lowest first.
    using Poly = std::array<std::uint32_t, 31>;
    // P(x) = x^31 - x^28 - 1: x^31 is x^28 + 1.
    static Poly times_x(const Poly& a) {
        Poly b{};
        for (int k = 30; k > 0; --k) b[k] = a[k - 1];
        b[0] = a[30];
        b[28] += a[30];
        return b;
    }
    static Poly times(const Poly& a, const Poly& b) {
        std::uint32_t full[61] = {};
        for (int i = 0; i < 31; ++i)
            for (int j = 0; j < 31; ++j) full[i + j] += a[i] * b[j];
        for (int k = 60; k >= 31; --k) {
            full[k - 3] += full[k];
            full[k - 31] += full[k];
        }
        Poly c{};
        for (int k = 0; k < 31; ++k) c[k] = full[k];
        return c;
    }
    // x^e mod P.
    static Poly power(std::uint64_t e) {
        Poly result{}, base{};
        result[0] = 1;
        base[1] = 1;
        for (std::uint64_t m = e; m > 0; m >>= 1) {
            if (m & 1) result = times(result, base);
            base = times(base, base);
        }
        return result;
    }

    static constexpr unsigned mask = 63;
    std::int32_t r_[mask + 1] = {};
    unsigned n_ = 0;  // the index of the next value (mod 2^32); the last 34 are kept
};

// The C library's rand(), counted: the drawings and the credits draw every
// random number through it, so that a drawing can say how many came before
// its own (skip=N). restart_random is srand(seed) with the count from 0.
inline std::uint64_t& random_numbers_count() {
    static std::uint64_t drawn = 0;
    return drawn;
}
inline int random_number() {
    ++random_numbers_count();
    return std::rand();
}
inline std::uint64_t random_numbers_drawn() { return random_numbers_count(); }
inline void restart_random(unsigned seed) {
    std::srand(seed);
    random_numbers_count() = 0;
}
