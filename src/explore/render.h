// A game drawn at any size for print, headless: the moves scaled so that
// the picture is as dense as on the page, the targets as discs, a regular
// polygon's edges and the region where the rule avoids it; no texts. The
// same picture for the same settings on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "data/region_reader.h"
#include "game.h"

namespace explore {

inline constexpr int max_render_size = 16384;

// A picture's memory, zeroed by the kernel and not written again before it
// is drawn on. Throws std::bad_alloc when there is not enough.
void* allocate_zeroed(std::size_t bytes);

template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocate_zeroed(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) { std::free(p); }
    // An element made without a value is left as the zeroed memory has it.
    template <class U>
    void construct(U*) {}
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    friend bool operator==(ZeroedAllocator, ZeroedAllocator) { return true; }
};

struct Picture {
    int size = 0;
    std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> pixels;  // colour numbers, row by row
    long long refused = 0;                                            // moves the region refused
};

// The moves of `game` at its density on a page, scaled to size x size.
long long moves_at_size(const Game& game, int size);

// The memory a render at `size` takes, in bytes: all of it taken before the
// first move.
std::size_t render_memory(int size);

// Draws `game` on a size x size picture with `moves` moves, telling
// `progress` the fraction done now and then.
Picture render(const Game& game, int size, long long moves, const RegionGrid& region,
               const std::function<void(double)>& progress = {});

}  // namespace explore
