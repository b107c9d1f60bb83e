#include "render.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "mover.h"
#include "zoom.h"

namespace explore {

namespace {

// While it is drawn, a picture's byte holds a code: below 16 a colour
// number XOR the page's cyan, so that zeroed memory is the page; from 16
// on, a pixel the moves hit 1 to 240 times, coloured by hits (the shade
// stops changing at 128). The codes become colour numbers at the end.
constexpr int background = 3;
constexpr std::uint8_t code_of(int colour) { return static_cast<std::uint8_t>(colour ^ background); }
constexpr std::uint8_t hit_once = 16;

// One more hit: a colour becomes the first hit, the last code stays.
inline std::uint8_t one_more_hit(std::uint8_t code) {
    return static_cast<std::uint8_t>(std::max(code, std::uint8_t{hit_once - 1}) + (code != 255));
}

constexpr std::array<std::uint8_t, 256> colours_of_codes = [] {
    std::array<std::uint8_t, 256> colours{};
    for (int c = 0; c < 256; ++c)
        colours[c] = static_cast<std::uint8_t>(c < hit_once ? c ^ background : hits_colour(c - hit_once + 1));
    return colours;
}();

class Canvas {
public:
    explicit Canvas(Picture& p) : p_(p) {}

    void put(int x, int y, std::uint8_t c) { Put{p_.pixels.data(), p_.size}(x, y, c); }
    // put, holding the picture's memory and side itself: the stores of a
    // run of moves then cannot change them.
    struct Put {
        std::uint8_t* pixels;
        int size;
        void operator()(int x, int y, std::uint8_t c) const {
            if (x >= 0 && y >= 0 && x < size && y < size)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + x] = code_of(c);
        }
    };
    Put putter() { return {p_.pixels.data(), p_.size}; }
    void hit(int x, int y) {
        if (x >= 0 && y >= 0 && x < p_.size && y < p_.size) {
            std::uint8_t& code = p_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.size) + x];
            code = one_more_hit(code);
        }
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

// The moves, from `current`: each pixel in its colour, or a hit more.
template <typename Moves>
void plot(Canvas& canvas, Moves& mover, point current, long long moves, bool by_hits,
          const std::function<void(double)>& progress) {
    Move batch[4096];
    for (long long done = 0; done < moves;) {
        const int count = static_cast<int>(std::min<long long>(std::size(batch), moves - done));
        if (by_hits) {
            // All of a batch's moves first, then its hits, whose loads miss
            // the cache: so their misses overlap.
            mover.fill(batch, count, current);
            for (int i = 0; i < count; ++i) canvas.hit(batch[i].at.x, batch[i].at.y);
        } else {
            mover.each(count, current, [put = canvas.putter()](const Move& m) {
                put(m.at.x, m.at.y, static_cast<std::uint8_t>(m.colour & 15));
            });
        }
        done += count;
        if (progress && done % (1 << 22) < count) progress(static_cast<double>(done) / static_cast<double>(moves));
    }
}

// A view: the region, the edges and the targets where they fall in it,
// the markers at their size on the page, then the points.
void draw_view(Canvas& canvas, const Game& game, int size, long long moves, const RegionGrid& region,
               const std::function<void(double)>& progress) {
    const int unit = std::max(1, (size + 500) / 1000);
    const ViewFrame frame = ViewFrame::of(game.view, size);
    if (row_of(game.rule).keeps_off_region)
        draw_region_in_view(frame, size, region, [&](int x, int y) { canvas.put(x, y, 1); });
    const int radius = 5 * size / 1000;
    draw_marks_in_view(
        game, frame, size, radius, [&](point a, point b) { canvas.line(a, b, unit, 8); },
        [&](point c) { canvas.disc(c, radius, unit); });
    const bool by_hits = row_of(game.colouring).counts_hits;
    Game moves_only = game;
    if (by_hits) moves_only.colouring = Colouring{};
    ZoomMover mover(moves_only, &region, size);
    plot(canvas, mover, {0, 0}, moves_in_view(game, moves), by_hits, progress);
}

}  // namespace

void* allocate_zeroed(std::size_t bytes) {
    void* memory = std::calloc(bytes, 1);
    if (!memory) throw std::bad_alloc();
    // A print-sized picture in huge pages: each move lands far from the
    // last, and a small page would cost a TLB miss nearly every move.
    constexpr std::uintptr_t huge = std::uintptr_t{1} << 21;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(memory) + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(huge - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    return memory;
}

long long moves_at_size(const Game& game, int size) {
    // The count grows with the area: 100001 moves at size 3000 become 100001 * 9 = 900009.
    const double scale = static_cast<double>(size) / 1000;
    return std::min<long long>(static_cast<long long>(std::llround(game.moves * scale * scale)), 4'000'000'000LL);
}

std::size_t render_memory(int size) { return static_cast<std::size_t>(size) * static_cast<std::size_t>(size); }

Picture render(const Game& game, int size, long long moves, const RegionGrid& region,
               const std::function<void(double)>& progress) {
    Picture picture{size, decltype(Picture::pixels)(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
    Canvas canvas(picture);
    if (!game.view.whole()) {
        draw_view(canvas, game, size, moves, region, progress);
        for (std::uint8_t& p : picture.pixels) p = colours_of_codes[p];
        return picture;
    }
    const int unit = std::max(1, (size + 500) / 1000);  // a page pixel's side, at least one
    // Hits are counted in the picture itself, not by the mover.
    const bool by_hits = row_of(game.colouring).counts_hits;
    Game moves_only = game;
    if (by_hits) moves_only.colouring = Colouring{};
    Mover mover(moves_only, &region, size);
    if (row_of(game.rule).keeps_off_region)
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

    plot(canvas, mover, mover.scaled(game.start), moves, by_hits, progress);
    for (std::uint8_t& p : picture.pixels) p = colours_of_codes[p];
    picture.refused = mover.refused();
    return picture;
}

}  // namespace explore
