// A game's picture inside a view of the page, as dense at any magnification
// as the whole picture is.
//
// Each target t with jump r is the map x' = (1 - r) x + r t, and every point
// of the attractor is the image of a point of it under the maps of its
// address: the targets chosen, the last first. The points in a small view
// therefore come from the addresses whose copies of the whole meet it: the
// copies are found down the tree of addresses, each weighted as the plain
// game reaches it (the rule's chances, from the history of the last two
// targets), and a point of the whole, from a plain game run beside, is
// mapped into a copy drawn by weight. What lands inside the view is plotted:
// in the limit the picture a plain game gives there when run long enough to
// put as many points in the view as the whole picture has in the page.
//
// The region rule depends on where the point is, not on its address: its
// zoomed picture is a plain run's points inside the view.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/region_reader.h"
#include "game.h"
#include "kit/kit.h"
#include "random.h"

namespace explore {

// Where page positions (pixels, fractions kept) fall on a size x size
// picture of a view.
struct ViewFrame {
    double left, top, scale;

    static ViewFrame of(const View& view, int size);
    double x(double page_x) const { return (page_x - left) * scale; }
    double y(double page_y) const { return (page_y - top) * scale; }
    // The picture's pixel, or nothing when it is off the picture.
    bool pixel(double page_x, double page_y, int size, point& p) const;
};

// The part of the segment a-b (picture pixels) inside the square from -margin
// to size + margin; false when none is.
bool clip_segment(double& ax, double& ay, double& bx, double& by, int size, int margin);

// Calls put(x, y) for each pixel of a size x size picture of the view whose
// centre lies in the region.
template <typename Put>
void draw_region_in_view(const ViewFrame& frame, int size, const RegionGrid& region, Put put) {
    for (int y = 0; y < size; ++y) {
        const int page_y = static_cast<int>((y + 0.5) / frame.scale + frame.top);
        if (page_y < 0 || page_y >= region_grid_size) continue;
        for (int x = 0; x < size; ++x) {
            const int page_x = static_cast<int>((x + 0.5) / frame.scale + frame.left);
            if (page_x >= 0 && page_x < region_grid_size && region[page_x][page_y]) put(x, y);
        }
    }
}

// What a view shows of a game's setup, on a size x size picture: the part in
// it of each edge of a regular polygon or a figure, line(a, b); each target
// whose marker of `radius` shows, disc(centre).
template <typename Line, typename Disc>
void draw_marks_in_view(const Game& game, const ViewFrame& frame, int size, int radius, Line line, Disc disc) {
    const std::vector<point> targets = explore::targets(game);
    const auto at = [&](double x, double y) { return point{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))}; };
    const int n = vertex_count(game);
    if (game.placed.empty() && game.maps.empty() && game.look != Look::sierpinski_3 && game.look != Look::sierpinski_N)
        for (int i = 0; i < n; ++i) {
            const point a = targets[static_cast<std::size_t>(i)], b = targets[static_cast<std::size_t>((i + 1) % n)];
            double ax = frame.x(a.x + 0.5), ay = frame.y(a.y + 0.5), bx = frame.x(b.x + 0.5), by = frame.y(b.y + 0.5);
            if (clip_segment(ax, ay, bx, by, size, 2)) line(at(ax, ay), at(bx, by));
        }
    for (const point& t : targets) {
        const double x = frame.x(t.x + 0.5), y = frame.y(t.y + 0.5);
        if (x > -radius - 1 && y > -radius - 1 && x < size + radius + 1 && y < size + radius + 1) disc(at(x, y));
    }
}

// What a view of the game says of how it is drawn: nothing when it is drawn
// from the game's copies.
const char* view_note(const Game& game);

// A move's map as it acts on the page: x' = a x + b y + e, y' = c x + d y + f.
struct PageMap {
    double a, b, c, d, e, f;
    // This map after `inner`.
    PageMap then(const PageMap& inner) const;
    double x(double px, double py) const { return a * px + b * py + e; }
    double y(double px, double py) const { return c * px + d * py + f; }
};

// Each target's jump (targets at their pixels' centres) or each map, on the
// page; with their chances, in proportion.
std::vector<PageMap> page_maps(const Game& game, std::vector<double>* chances = nullptr);

// The outline of the whole picture on the page: the polygon of the
// vertices, or the box round the attractor of maps.
std::vector<std::array<double, 2>> outline(const Game& game);

// The copies of the whole picture that `levels` moves make of it (1 or 2):
// the outline mapped by each target's jump or map, in the colour its points
// have by target (one level) or by the last two (two levels).
struct Copy {
    int colour;
    std::vector<std::array<double, 2>> outline;  // on the page
};
std::vector<Copy> copies(const Game& game, int levels);

// The moves a zoomed picture is drawn with: the game's own for a view drawn
// from its structure, more for a plain run's (up to a hundred times), so that
// a small view still shows some.
long long moves_in_view(const Game& game, long long moves);

class ZoomMover {
public:
    ZoomMover(const Game& game, const RegionGrid* region, int size);

    // Whether the points are a plain run's (the region rule), most of them
    // off the picture.
    bool plain_run() const { return plain_; }

    // `count` points in the picture's pixels, each with the target its last
    // move went towards and its pixel's colour. `current` is left alone.
    void fill(Move* out, int count, point& current);
    // The same points, each handed to plot(const Move&); returns the plot.
    template <typename Plot>
    Plot each(int count, point& current, Plot plot) {
        Move batch[256];
        for (int done = 0; done < count;) {
            const int n = std::min(256, count - done);
            fill(batch, n, current);
            for (int i = 0; i < n; ++i) plot(batch[i]);
            done += n;
        }
        return plot;
    }

    // How many copies the view is drawn from (none for a plain run).
    std::size_t copies() const { return cells_.size(); }

private:
    using Affine = PageMap;
    // A copy: the picture's map of the outer targets of its address, the
    // state (last two targets) a point of the whole must have come in by,
    // the chance the plain game makes those moves from that state (summed
    // over the state's copies before it), the address's first two targets,
    // for colouring.
    struct Cell {
        Affine map;
        int state;
        double chance;
        int last, before_last;
    };

    void warm_up(const Game& game);
    void find_cells(const ViewFrame& frame);
    double weight_of(std::uint32_t allowed) const;
    int pick(std::uint32_t allowed);
    int next_target();
    // The state the plain game beside is in: the last `depth_` targets.
    int state() const;
    std::pair<int, int> letters(int state) const;  // its targets, the last first (n: none)
    int state_after(int state, int t) const;
    std::uint32_t all() const { return (1u << n_) - 1; }
    void moved(int t, double x, double y);
    void step();
    std::uint64_t random();
    int colour(int last, int before_last, point p);

    int n_;
    int size_;
    const ColouringRow& colouring_;
    const RegionGrid* region_;
    bool plain_;
    std::vector<Affine> maps_;  // a target's jump, or a map, on the page
    std::vector<double> weights_;  // their chances, in proportion
    bool even_;                    // all the same
    std::vector<std::array<double, 2>> hull_;  // points round the whole picture
    // By state = last * (n + 1) + before_last (n: none yet).
    std::vector<std::uint32_t> allowed_;
    std::vector<bool> reachable_;
    std::vector<Cell> cells_;  // by state
    std::vector<std::size_t> first_cell_;  // a state's first copy, and one past its last
    double most_ = 0;
    long long points_ = 0, tries_ = 0;  // points asked for, and tries made for them  // the largest chance of a state's copies, summed
    ViewFrame frame_{};
    std::uint64_t random_state_;
    double x_ = 0, y_ = 0;  // the plain game's point on the page
    int history_, depth_;
    std::uint32_t forbids_[max_history][max_targets + 1];
    int recent_[max_history];  // the targets of its last moves, the last first
    std::vector<std::uint32_t> hits_;
};

}  // namespace explore
