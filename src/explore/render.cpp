#include "render.h"

#include <algorithm>
#include <cmath>

#include "mover.h"

namespace explore {

namespace {

class Canvas {
public:
    explicit Canvas(Picture& p) : p_(p) {}

    void put(int x, int y, std::uint8_t c) {
        if (x >= 0 && y >= 0 && x < p_.size && y < p_.size)
            p_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.size) + x] = c;
    }
    void block(int x, int y, int side, std::uint8_t c) {
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx) put(x + dx, y + dy, c);
    }
    // A line `width` pixels wide.
    void line(point a, point b, int width, std::uint8_t c) {
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int i = 0; i <= steps; ++i) {
            const int x = a.x + static_cast<int>(std::int64_t{b.x - a.x} * i / std::max(1, steps));
            const int y = a.y + static_cast<int>(std::int64_t{b.y - a.y} * i / std::max(1, steps));
            block(x - width / 2, y - width / 2, width, c);
        }
    }
    // A white disc outlined in colour 8, as the page's markers.
    void disc(point c, int radius, int outline) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int d2 = dx * dx + dy * dy;
                if (d2 <= radius * radius)
                    put(c.x + dx, c.y + dy, d2 > (radius - outline) * (radius - outline) ? 8 : 15);
            }
    }

private:
    Picture& p_;
};

}  // namespace

long long moves_at_size(const Game& game, int size) {
    const double scale = static_cast<double>(size) / 1000;
    return std::min<long long>(static_cast<long long>(std::llround(game.moves * scale * scale)), 4'000'000'000LL);
}

Picture render(const Game& game, int size, long long moves, const RegionGrid& region,
               const std::function<void(double)>& progress) {
    Picture picture{size,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 3)};
    Canvas canvas(picture);
    const int unit = std::max(1, (size + 500) / 1000);  // a page pixel's side, at least one
    Mover mover(game, &region, size);
    if (game.rule == Rule::avoid_region)
        for (int x = region_x0; x <= region_x1; ++x)
            for (int y = region_y0; y <= region_y1; ++y)
                if (region[x][y]) {
                    const point p = mover.scaled({x, y});
                    canvas.block(p.x, p.y, unit, 1);
                }
    const std::vector<point>& targets = mover.targets();
    const int n = vertex_count(game);
    if (game.placed.empty() && game.maps.empty() && game.look != Look::sierpinski_3 && game.look != Look::sierpinski_N)
        for (int i = 0; i < n; ++i) canvas.line(targets[i], targets[(i + 1) % n], unit, 8);
    for (const point& t : targets) canvas.disc(t, 5 * size / 1000, unit);

    point current = mover.scaled(game.start);
    Move batch[4096];
    for (long long done = 0; done < moves;) {
        const int count = static_cast<int>(std::min<long long>(std::size(batch), moves - done));
        mover.fill(batch, count, current);
        for (int i = 0; i < count; ++i)
            canvas.put(batch[i].at.x, batch[i].at.y, static_cast<std::uint8_t>(batch[i].colour & 15));
        done += count;
        if (progress && done % (1 << 22) < count) progress(static_cast<double>(done) / static_cast<double>(moves));
    }
    return picture;
}

}  // namespace explore
