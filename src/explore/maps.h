// Affine maps, the other kind of chaos game: each move applies one of 2 to
// 12 maps x' = a·x + b·y + e, y' = c·x + d·y + f, chosen by weight, and the
// attractor appears. The numbers are kept as written, in millionths, so
// that a settings text reads back exactly; the moves are IEEE doubles,
// multiplied and added in one fixed order with no fused steps, so that
// every build plots the same pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace explore {

inline constexpr int min_maps = 2, max_maps = 12;
inline constexpr std::int32_t map_unit = 1000000;         // millionths
inline constexpr std::int32_t max_map_number = 1000000000;  // 1000, as millionths

struct AffineMap {
    enum { a, b, c, d, e, f };
    std::array<std::int32_t, 6> numbers{};  // a, b, c, d, e, f in millionths
    std::int32_t weight = 0;                 // in millionths; 0: by the map's area

    double operator[](int i) const { return numbers[static_cast<std::size_t>(i)] / static_cast<double>(map_unit); }
    bool operator==(const AffineMap&) const = default;
};

// How much the map's linear part stretches in the long run: the largest
// size of its eigenvalues. Below 1 the map draws every point towards its
// fixed point.
double stretch(const AffineMap& map);
inline bool contracts(const AffineMap& map) { return stretch(map) < 1; }

// The chances of the maps, as thresholds of a 31-bit random number: map i is
// chosen by a value below thresholds[i] and not below the one before. A
// weight left out is the map's area |a·d − b·c|, at least 1/100 of all the
// areas, so that a flat map (a fern's stem) is still chosen.
std::array<std::uint32_t, max_maps> choice_thresholds(const std::vector<AffineMap>& maps);

// Where the attractor lies on a square page: its bounding box, found by
// playing the game, centred with a margin of a twentieth of the side;
// y grows upwards.
struct Frame {
    double centre_x = 0, centre_y = 0;
    double scale = 1;  // page pixels per unit, on a page 1000 pixels a side

    // The point of the plane at a page point, on a page `size` pixels a side.
    double plane_x(double px, int size) const { return (px - size / 2) / (scale * size / 1000) + centre_x; }
    double plane_y(double py, int size) const { return (size / 2 - py) / (scale * size / 1000) + centre_y; }
};

struct Box {
    double left, bottom, right, top;
};
// The attractor's bounding box, or nothing when the maps together fly
// apart (each may contract while their products do not).
std::optional<Box> attractor_box(const std::vector<AffineMap>& maps);
Frame fit(const Box& box);

}  // namespace explore
