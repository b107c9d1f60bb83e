#include "zoom.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "maps.h"

namespace explore {

namespace {

// Copies are split until they are this fraction of the picture's side or
// smaller (those across its edge, the second), or there are this many.
constexpr double copy_side = 0.25, edge_copy_side = 1.0 / 64;
constexpr std::size_t max_copies = 1 << 16;
// Tries for a point inside the view, before one is given up (off the
// picture), and on average for all a fill asks for: a view that holds a
// mere sliver of the picture ends thinner, not slower.
constexpr int max_tries = 4096, mean_tries = 256;
// Moves before the plain game's point is on the whole picture to well below
// a pixel of any copy.
constexpr int warm_up_moves = 2048;

}  // namespace

ViewFrame ViewFrame::of(const View& view, int size) {
    const double zoom = static_cast<double>(view.zoom) / zoom_unit;
    const double half = 500 / zoom;
    return {static_cast<double>(view.x) / view_unit - half, static_cast<double>(view.y) / view_unit - half,
            size / (2 * half)};
}

bool ViewFrame::pixel(double page_x, double page_y, int size, point& p) const {
    const double px = x(page_x), py = y(page_y);
    if (!(px >= 0 && py >= 0 && px < size && py < size)) return false;
    p = {static_cast<int>(px), static_cast<int>(py)};
    return true;
}

bool clip_segment(double& ax, double& ay, double& bx, double& by, int size, int margin) {
    // Liang and Barsky's: the segment a + t (b - a) for t in [t0, t1].
    const double lo = -margin, hi = size + margin;
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - lo, hi - ax, ay - lo, hi - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double x0 = ax + t0 * dx, y0 = ay + t0 * dy;
    bx = ax + t1 * dx, by = ay + t1 * dy;
    ax = x0, ay = y0;
    return true;
}

namespace {

// Whether the game's points depend on more than their address and the last
// two moves: where the point is, or a rule looking further back.
bool beyond_addresses(const Game& game) {
    const RuleRow& rule = row_of(game.rule);
    return rule.keeps_off_region || rule.history > 2;
}

}  // namespace

const char* view_note(const Game& game) {
    if (game.view.whole() || !beyond_addresses(game)) return nullptr;
    return row_of(game.rule).keeps_off_region
               ? "The region is kept off by where the point is, not by its address: this view is a plain run's points in it."
               : "The rule looks too far back to zoom by addresses: this view is a plain run's points in it.";
}

long long moves_in_view(const Game& game, long long moves) {
    if (!beyond_addresses(game) || game.view.whole()) return moves;
    const double zoom = static_cast<double>(game.view.zoom) / zoom_unit;
    return static_cast<long long>(static_cast<double>(moves) * std::min(zoom * zoom, 100.0));
}

PageMap PageMap::then(const PageMap& in) const {
    return {a * in.a + b * in.c, a * in.b + b * in.d, c * in.a + d * in.c,
            c * in.b + d * in.d, a * in.e + b * in.f + e, c * in.e + d * in.f + f};
}

namespace {

// Where the game's frame puts the plane of its maps (y upwards) on the
// page, and back.
PageMap plane_to_page(const Frame& f) {
    return {f.scale, 0, 0, -f.scale, 500 - f.centre_x * f.scale, 500 + f.centre_y * f.scale};
}

}  // namespace

std::vector<PageMap> page_maps(const Game& game, std::vector<double>* chances) {
    std::vector<PageMap> maps;
    if (chances) chances->clear();
    if (game.maps.empty()) {
        const double r = static_cast<double>(game.jump) / jump_one;
        for (const point& t : explore::targets(game)) {
            const double tx = t.x + 0.5, ty = t.y + 0.5;
            maps.push_back({1 - r, 0, 0, 1 - r, r * tx, r * ty});
            if (chances) chances->push_back(1);
        }
        return maps;
    }
    const Frame f = frame_of(game);
    const PageMap to_page = plane_to_page(f);
    const PageMap to_plane{1 / f.scale, 0, 0, -1 / f.scale, f.centre_x - 500 / f.scale, f.centre_y + 500 / f.scale};
    const std::array<std::uint32_t, max_maps> thresholds = choice_thresholds(game.maps);
    for (std::size_t i = 0; i < game.maps.size(); ++i) {
        const AffineMap& m = game.maps[i];
        const PageMap plane{m[AffineMap::a], m[AffineMap::b], m[AffineMap::c],
                            m[AffineMap::d], m[AffineMap::e], m[AffineMap::f]};
        maps.push_back(to_page.then(plane).then(to_plane));
        if (chances) chances->push_back(static_cast<double>(thresholds[i] - (i ? thresholds[i - 1] : 0)));
    }
    return maps;
}

std::vector<std::array<double, 2>> outline(const Game& game) {
    std::vector<std::array<double, 2>> points;
    if (game.maps.empty()) {
        const std::vector<point> t = targets(game);
        for (int i = 0; i < vertex_count(game); ++i)
            points.push_back({t[static_cast<std::size_t>(i)].x + 0.5, t[static_cast<std::size_t>(i)].y + 0.5});
    } else if (const std::optional<Box> box = attractor_box(game.maps)) {
        const PageMap to_page = plane_to_page(frame_of(game));
        for (const auto& [x, y] : {std::pair{box->left, box->bottom}, std::pair{box->right, box->bottom},
                                   std::pair{box->right, box->top}, std::pair{box->left, box->top}})
            points.push_back({to_page.x(x, y), to_page.y(x, y)});
    }
    return points;
}

std::vector<Copy> copies(const Game& game, int levels) {
    const std::vector<PageMap> maps = page_maps(game);
    const std::vector<std::array<double, 2>> whole = outline(game);
    const int n = static_cast<int>(maps.size());
    std::vector<Copy> out;
    const auto add = [&](const PageMap& m, int colour) {
        Copy c{colour, {}};
        for (const auto& p : whole) c.outline.push_back({m.x(p[0], p[1]), m.y(p[0], p[1])});
        out.push_back(c);
    };
    for (int t = 0; t < n; ++t) {
        if (levels < 2) {
            add(maps[static_cast<std::size_t>(t)], target_colour(t));
            continue;
        }
        for (int u = 0; u < n; ++u)
            add(maps[static_cast<std::size_t>(t)].then(maps[static_cast<std::size_t>(u)]), pair_colour(u, t, n));
    }
    return out;
}

ZoomMover::ZoomMover(const Game& game, const RegionGrid* region, int size)
    : size_(size),
      colouring_(colouring_of(game)),
      region_(row_of(game.rule).keeps_off_region ? region : nullptr),
      plain_(beyond_addresses(game)),
      random_state_(game.seed) {
    n_ = choice_count(game);
    maps_ = page_maps(game, &weights_);
    even_ = std::all_of(weights_.begin(), weights_.end(), [&](double w) { return w == weights_[0]; });
    hull_ = outline(game);
    // What the rule forbids after each of the targets of the last moves.
    const RuleRow& rule = row_of(game.rule);
    history_ = rule.history;
    const std::vector<int> places = places_round(game);
    for (int back = 0; back < history_; ++back) {
        for (int t = 0; t < n_; ++t) forbids_[back][t] = forbidden_after(rule, places, back + 1, t, game.k);
        forbids_[back][n_] = 0;
    }
    std::fill(std::begin(recent_), std::end(recent_), n_);
    // A state is as many of the last targets as the rule looks back at.
    depth_ = std::min(history_, 2);
    const int states = depth_ == 0 ? 1 : depth_ == 1 ? n_ : n_ * (n_ + 1);
    allowed_.clear();
    for (int s = 0; s < states; ++s) {
        const auto [last, before] = letters(s);
        allowed_.push_back(~((depth_ > 0 ? forbids_[0][last] : 0) | (depth_ > 1 ? forbids_[1][before] : 0)) & all());
    }
    x_ = game.start.x + 0.5, y_ = game.start.y + 0.5;
    frame_ = ViewFrame::of(game.view, size);
    if (colouring_.counts_hits) hits_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    warm_up(game);
    if (!plain_) find_cells(frame_);
}

std::uint64_t ZoomMover::random() {
    // SplitMix64: fast, and the same on every platform.
    std::uint64_t z = (random_state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

double ZoomMover::weight_of(std::uint32_t allowed) const {
    double w = 0;
    for (std::uint32_t bits = allowed; bits; bits &= bits - 1) w += weights_[static_cast<std::size_t>(std::countr_zero(bits))];
    return w;
}

int ZoomMover::pick(std::uint32_t allowed) {
    if (even_) {
        int k = static_cast<int>(((random() >> 32) * static_cast<std::uint64_t>(std::popcount(allowed))) >> 32);
        for (; k > 0; --k) allowed &= allowed - 1;
        return allowed ? std::countr_zero(allowed) : -1;
    }
    double u = static_cast<double>(random() >> 11) * 0x1p-53 * weight_of(allowed);
    int t = -1;
    for (std::uint32_t bits = allowed; bits; bits &= bits - 1) {
        t = std::countr_zero(bits);
        if ((u -= weights_[static_cast<std::size_t>(t)]) < 0) break;
    }
    return t;
}

std::pair<int, int> ZoomMover::letters(int state) const {
    if (depth_ == 2) return {state / (n_ + 1), state % (n_ + 1)};
    return {depth_ == 1 ? state : n_, n_};
}

int ZoomMover::state_after(int state, int t) const {
    return depth_ == 2 ? t * (n_ + 1) + state / (n_ + 1) : depth_ == 1 ? t : 0;
}

int ZoomMover::state() const {
    return depth_ == 2 ? recent_[0] * (n_ + 1) + recent_[1] : depth_ == 1 ? recent_[0] : 0;
}

int ZoomMover::next_target() {
    if (history_ <= 2 && recent_[0] < n_) return pick(allowed_[static_cast<std::size_t>(state())]);
    std::uint32_t forbidden = 0;
    for (int back = 0; back < history_; ++back) forbidden |= forbids_[back][recent_[back]];
    return pick(all() & ~forbidden);
}

// One move of the plain game beside, in full precision.
void ZoomMover::step() {
    if (region_) {
        // A landing inside the region is drawn again, up to 64 times; then
        // the point stays where it is.
        for (int tries = 0; tries < 64; ++tries) {
            const int t = next_target();
            if (t < 0) return;
            const double nx = maps_[t].x(x_, y_), ny = maps_[t].y(x_, y_);
            const int px = static_cast<int>(std::floor(nx)), py = static_cast<int>(std::floor(ny));
            if (px >= 0 && py >= 0 && px < region_grid_size && py < region_grid_size && (*region_)[px][py]) continue;
            moved(t, nx, ny);
            return;
        }
        return;
    }
    const int t = next_target();
    if (t < 0) return;
    moved(t, maps_[t].x(x_, y_), maps_[t].y(x_, y_));
}

void ZoomMover::moved(int t, double x, double y) {
    for (int back = max_history - 1; back > 0; --back) recent_[back] = recent_[back - 1];
    recent_[0] = t;
    x_ = x, y_ = y;
}

void ZoomMover::warm_up(const Game& game) {
    // The first move keeps off the target the game names.
    if (!region_ && game.not_first >= 0 && game.not_first < n_) {
        const int t = pick(all() & ~(1u << target_of_letter(game, game.not_first)));
        moved(t, maps_[t].x(x_, y_), maps_[t].y(x_, y_));
    }
    for (int i = 0; i < warm_up_moves; ++i) step();
    if (plain_) return;
    // The states the game can still reach: a rule may keep it to some
    // targets for ever.
    reachable_.assign(allowed_.size(), false);
    std::vector<int> queue{state()};
    reachable_[static_cast<std::size_t>(state())] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (std::uint32_t bits = allowed_[static_cast<std::size_t>(queue[i])]; bits; bits &= bits - 1) {
            const int next = state_after(queue[i], std::countr_zero(bits));
            if (!reachable_[static_cast<std::size_t>(next)]) {
                reachable_[static_cast<std::size_t>(next)] = true;
                queue.push_back(next);
            }
        }
    }
}

// The copies that meet the view, split down the addresses breadth first.
void ZoomMover::find_cells(const ViewFrame& frame) {
    const Affine view{frame.scale, 0, 0, frame.scale, -frame.left * frame.scale, -frame.top * frame.scale};
    if (hull_.empty()) return;
    double lo_x = hull_[0][0], hi_x = lo_x, lo_y = hull_[0][1], hi_y = lo_y;
    for (const auto& h : hull_) {
        lo_x = std::min(lo_x, h[0]), hi_x = std::max(hi_x, h[0]);
        lo_y = std::min(lo_y, h[1]), hi_y = std::max(hi_y, h[1]);
    }
    const double corners[4][2] = {{lo_x, lo_y}, {hi_x, lo_y}, {lo_x, hi_y}, {hi_x, hi_y}};
    // A copy: its address's outer moves (map, and their chance from the
    // state), the state the point came in by, how many targets of the
    // address are known (those of the map and the state's), the first two.
    struct Branch {
        Affine map;
        int state;
        double path;
        int known, last, before_last;
    };
    // The side of the copy `map` makes of a state's points (negative when it
    // misses the picture), and whether it lies inside the picture whole.
    bool inside = false;
    const auto side = [&](const Affine& map, int state) {
        const auto [last, before] = letters(state);
        Affine whole = map;
        if (depth_ > 0) whole = whole.then(maps_[static_cast<std::size_t>(last)]);
        if (depth_ > 1) whole = whole.then(maps_[static_cast<std::size_t>(before)]);
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const auto& c : corners) {
            const double x = whole.x(c[0], c[1]), y = whole.y(c[0], c[1]);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        if (x1 < 0 || y1 < 0 || x0 >= size_ || y0 >= size_) return -1.0;
        inside = x0 >= 0 && y0 >= 0 && x1 < size_ && y1 < size_;
        return std::max(x1 - x0, y1 - y0);
    };
    std::vector<Branch> queue, kept;
    for (std::size_t s = 0; s < reachable_.size(); ++s)
        if (reachable_[s]) {
            const int state = static_cast<int>(s);
            const auto [last, before] = letters(state);
            if (side(view, state) >= 0) queue.push_back({view, state, 1, depth_, last, before});
        }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Branch c = queue[i];
        const bool room = kept.size() + (queue.size() - i) + static_cast<std::size_t>(n_) <= max_copies;
        // Copies across the picture's edge are split further, so that few
        // of their points fall outside.
        // Split until the first two targets are known, for the colourings.
        const double s = side(c.map, c.state);
        if (c.known >= 2 && (!room || s <= (inside ? copy_side : edge_copy_side) * size_)) {
            kept.push_back(c);
            continue;
        }
        // One move further back: the state's last target (or any, with no
        // state) becomes the address's, and the state before it any that
        // allows that move.
        const auto add = [&](const Affine& map, int state, int to, double path) {
            if (!reachable_[static_cast<std::size_t>(state)] || side(map, state) < 0) return;
            // The address known one target further in.
            const int inner = depth_ == 0 ? to : depth_ == 1 ? state : letters(state).second;
            Branch b{map, state, path, c.known + 1, c.known == 0 ? inner : c.last, c.known == 1 ? inner : c.before_last};
            queue.push_back(b);
        };
        if (depth_ == 0) {
            const double all_weight = weight_of(all());
            for (int t = 0; t < n_; ++t)
                add(c.map.then(maps_[static_cast<std::size_t>(t)]), 0, t,
                    c.path * weights_[static_cast<std::size_t>(t)] / all_weight);
            continue;
        }
        const int last = letters(c.state).first;
        const Affine map = c.map.then(maps_[static_cast<std::size_t>(last)]);
        for (int earlier = 0; earlier < n_; ++earlier) {
            const int state = depth_ == 1 ? earlier : letters(c.state).second * (n_ + 1) + earlier;
            const std::uint32_t allowed = allowed_[static_cast<std::size_t>(state)];
            if (allowed >> last & 1)
                add(map, state, last, c.path * weights_[static_cast<std::size_t>(last)] / weight_of(allowed));
        }
    }
    // By state, each state's chances summed over its copies.
    std::stable_sort(kept.begin(), kept.end(), [](const Branch& a, const Branch& b) { return a.state < b.state; });
    first_cell_.assign(allowed_.size() + 1, 0);
    double total = 0;
    for (const Branch& c : kept) {
        if (!cells_.empty() && cells_.back().state != c.state) total = 0;
        total += c.path;
        cells_.push_back({c.map, c.state, total, c.last, c.before_last});
        first_cell_[static_cast<std::size_t>(c.state) + 1] = cells_.size();
        most_ = std::max(most_, total);
    }
    for (std::size_t s = 1; s < first_cell_.size(); ++s) first_cell_[s] = std::max(first_cell_[s], first_cell_[s - 1]);
}

int ZoomMover::colour(int last, int before_last, point p) {
    const int previous = before_last == n_ ? last : before_last;
    if (!colouring_.counts_hits) return colouring_.colour(last, previous, n_, 0);
    return colouring_.colour(last, previous, n_,
                             ++hits_[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size_) + p.x]);
}

void ZoomMover::fill(Move* out, int count, point&) {
    for (int i = 0; i < count; ++i) {
        Move& m = out[i];
        m = {{-1, -1}, 0, 8, {-1, -1}};
        if (plain_) {
            step();
            if (frame_.pixel(x_, y_, size_, m.at)) m.colour = colour(m.target = recent_[0], recent_[1], m.at);
            m.towards = m.at;
            continue;
        }
        // The tries left for it: what the points before it left over, up to
        // max_tries, however the moves are asked for.
        ++points_;
        const long long allowed = std::min<long long>(max_tries, mean_tries * points_ - tries_);
        for (long long tries = 0; tries < allowed && !cells_.empty(); ++tries) {
            ++tries_;
            // A fresh point of the whole, in the state it came in by; one of
            // that state's copies, drawn by its chance, or none (the chances
            // of the state with the most in all).
            step();
            const auto s = static_cast<std::size_t>(state());
            const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(first_cell_[s]),
                       end = cells_.begin() + static_cast<std::ptrdiff_t>(first_cell_[s + 1]);
            const double u = static_cast<double>(random() >> 11) * 0x1p-53 * most_;
            const auto cell =
                std::upper_bound(begin, end, u, [](double v, const Cell& c) { return v < c.chance; });
            if (cell == end) continue;
            const Cell& c = *cell;
            const double px = c.map.x(x_, y_), py = c.map.y(x_, y_);
            if (!(px >= 0 && py >= 0 && px < size_ && py < size_)) continue;
            m.at = {static_cast<int>(px), static_cast<int>(py)};
            m.target = c.last;
            m.colour = colour(c.last, c.before_last, m.at);
            m.towards = m.at;
            break;
        }
    }
}

}  // namespace explore
