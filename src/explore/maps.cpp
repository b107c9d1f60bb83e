#include "maps.h"

#include <algorithm>
#include <cmath>

#include "random.h"

namespace explore {

double stretch(const AffineMap& m) {
    using M = AffineMap;
    const double trace = m[M::a] + m[M::d], det = m[M::a] * m[M::d] - m[M::b] * m[M::c];
    const double discriminant = trace * trace / 4 - det;
    // Complex eigenvalues share the size sqrt(det).
    if (discriminant < 0) return std::sqrt(det);
    return std::abs(trace) / 2 + std::sqrt(discriminant);
}

std::array<std::uint32_t, max_maps> choice_thresholds(const std::vector<AffineMap>& maps) {
    using M = AffineMap;
    std::vector<double> weights;
    double areas = 0;
    for (const AffineMap& m : maps) areas += std::abs(m[M::a] * m[M::d] - m[M::b] * m[M::c]);
    double total = 0;
    for (const AffineMap& m : maps) {
        const double area = std::abs(m[M::a] * m[M::d] - m[M::b] * m[M::c]);
        // All flat, a map left to its area weighs one.
        const double by_area = areas > 0 ? std::max(area, areas / 100) : 1;
        weights.push_back(m.weight > 0 ? m.weight / static_cast<double>(map_unit) : by_area);
        total += weights.back();
    }
    std::array<std::uint32_t, max_maps> thresholds{};
    constexpr double range = 2147483648.0;  // 2^31
    double sum = 0;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        sum += weights[i];
        // At least one value above the last map's, so that none is left out.
        const auto at = static_cast<std::uint32_t>(std::min(range, std::floor(sum / total * range)));
        thresholds[i] = std::max(at, i > 0 ? thresholds[i - 1] + 1 : 1u);
    }
    // The last map's is 2^31 itself: its sum is the total.
    for (std::size_t i = maps.size(); i < thresholds.size(); ++i) thresholds[i] = static_cast<std::uint32_t>(range);
    return thresholds;
}

std::optional<Box> attractor_box(const std::vector<AffineMap>& maps) {
    using M = AffineMap;
    constexpr double far = 1e7;
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    const auto take = [&](double x, double y) {
        box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x), std::max(box.top, y)};
        return std::abs(x) < far && std::abs(y) < far;
    };
    if (maps.empty()) return std::nullopt;
    // Each map's fixed point lies on the attractor, and often at its edge
    // (a fern's tip): solve (I - A) p = t. The walk starts at the first's.
    std::vector<std::pair<double, double>> fixed;
    for (const AffineMap& m : maps) {
        const double det = (1 - m[M::a]) * (1 - m[M::d]) - m[M::b] * m[M::c];
        if (det == 0) return std::nullopt;
        fixed.emplace_back(((1 - m[M::d]) * m[M::e] + m[M::b] * m[M::f]) / det,
                           (m[M::c] * m[M::e] + (1 - m[M::a]) * m[M::f]) / det);
        if (!take(fixed.back().first, fixed.back().second)) return std::nullopt;
    }
    auto [x, y] = fixed.front();
    const std::array<std::uint32_t, max_maps> thresholds = choice_thresholds(maps);
    GlibcRandom random(1);
    for (int i = 0; i < (1 << 16); ++i) {
        const auto r = static_cast<std::uint32_t>(random.next());
        std::size_t k = 0;
        while (r >= thresholds[k]) ++k;
        const AffineMap& m = maps[k];
        const double nx = m[M::a] * x + m[M::b] * y + m[M::e];
        y = m[M::c] * x + m[M::d] * y + m[M::f];
        x = nx;
        if (!take(x, y)) return std::nullopt;
    }
    return box;
}

Frame fit(const Box& box) {
    const double width = box.right - box.left, height = box.top - box.bottom;
    const double side = std::max(width, height);
    return {(box.left + box.right) / 2, (box.bottom + box.top) / 2, side > 0 ? 900 / side : 1};
}

}  // namespace explore
