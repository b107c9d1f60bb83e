#include "play.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "data/run_data.h"
#include "moves/chaos_run.h"
#include "moves/polygons.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/palette.h"
#include "mover.h"
#include "settings.h"
#include "zoom.h"

namespace explore {

namespace {

void draw_region(const RegionGrid& region) {
    for (int x = region_x0; x <= region_x1; ++x)
        for (int y = region_y0; y <= region_y1; ++y)
            if (region[x][y]) putpixel(x, y, 1);
}

// The explorer's own page: each target a disc with its letter outside it,
// a regular polygon's edges, the region where the rule avoids it. A game of
// maps has no targets: its page is only the starting point.
void draw_plain(const Game& game, const std::vector<point>& targets, const RegionGrid& region) {
    setcolor(8);
    if (row_of(game.rule).keeps_off_region) draw_region(region);
    const int n = vertex_count(game);
    if (game.placed.empty() && game.maps.empty())
        for (int i = 0; i < n; ++i) {
            const point a = targets[i], b = targets[(i + 1) % n];
            line(a.x, a.y, b.x, b.y);
        }
    settextstyle(3, 0, 2);
    for (const point& t : targets) {
        const int i = static_cast<int>(&t - targets.data());
        const char label[2] = {static_cast<char>('A' + letter_of(game, i)), 0};
        // Out from the page's centre, by 24 pixels; a target at the centre
        // has its label below and to the right, off its dot.
        const bool central = t.x == 500 && t.y == 500;
        const int dx = central ? 1 : t.x - 500, dy = central ? 1 : t.y - 500;
        const int d = std::max(std::abs(dx), std::abs(dy));
        const int lx = t.x + 24 * dx / d - textwidth(label) / 2, ly = t.y + 24 * dy / d - textheight(label) / 2;
        outtextxy(lx, ly, label);
        disc_marker(t);
    }
    settextstyle(3, 0, 3);
    disc_marker(game.start);
}

// A view of the explorer's page: the region, the edges and the targets
// where they fall in it, the markers at their size.
void draw_view(const Game& game, const RegionGrid& region) {
    const ViewFrame frame = ViewFrame::of(game.view, 1000);
    if (row_of(game.rule).keeps_off_region) draw_region_in_view(frame, 1000, region, [](int x, int y) { putpixel(x, y, 1); });
    setcolor(8);
    draw_marks_in_view(
        game, frame, 1000, 5, [](point a, point b) { line(a.x, a.y, b.x, b.y); }, [](point c) { disc_marker(c); });
    settextstyle(3, 0, 3);
}

// The look's page as the moves find it, but for the starting point's disc
// on a drawing's own square or pentagon; returns where the counter goes.
// `own_style`: the explorer's, which sets the text style the chooser leaves
// a drawing in.
point draw_look(const Game& game, const RegionGrid& region, bool own_style) {
    const std::vector<point> targets = explore::targets(game);
    point counter{100, 50};
    switch (game.look) {
        case Look::plain: draw_plain(game, targets, region); break;
        case Look::square:
        case Look::pentagon:
            draw_polygon(game.look == Look::square ? square : pentagon, 3);
            settextstyle(3, 0, 3);
            break;
        case Look::nebunie:
            draw_region(region);
            if (own_style) settextstyle(5, 0, 2);  // the chooser's last label's
            draw_polygon(square, 0);
            break;
        case Look::sierpinski_3:
            setcolor(8);
            settextstyle(3, 0, 2);
            mark_points(targets.data(), 3, true);
            settextstyle(3, 0, 3);
            blank_string(350, 800, 52);  // the prompts, over any point placed there
            pixel_marker(game.start);
            counter = {200, 800};
            break;
        case Look::sierpinski_N:
            setcolor(8);
            settextstyle(3, 0, 3);
            mark_points(targets.data(), static_cast<int>(targets.size()), false);
            pixel_marker(game.start);
            counter = {200, 800};
            break;
    }
    return counter;
}

// The drawings' pages as they stand when their moves begin, or a view of
// the explorer's; returns where the counter goes.
point setup(const Game& game, const RegionGrid& region) {
    screen_reset();
    if (!game.view.whole()) {
        draw_view(game, region);
        return {100, 50};
    }
    const point counter = draw_look(game, region, true);
    if (row_of(game.look).figure) disc_marker(game.start);
    return counter;
}

// A game's moves as a build-up makes them: into a batch, their targets
// named by letter, as the step log says them, or each handed to a plot.
template <typename Mover>
struct Lettered {
    Mover& mover;
    std::array<int, max_targets> letters{};
    bool relettered = false;

    Lettered(Mover& m, const Game& game, bool of_maps) : mover(m) {
        for (int t = 0; t < max_targets; ++t) relettered |= (letters[t] = of_maps ? t : letter_of(game, t)) != t;
    }
    void operator()(Move* out, int count, point& from) {
        mover.fill(out, count, from);
        if (relettered)
            for (int k = 0; k < count; ++k) out[k].target = letters[static_cast<std::size_t>(out[k].target)];
    }
    template <typename Plot>
    Plot each(int count, point& from, const Plot& plot) {
        return mover.each(count, from, plot);
    }
};

// `moves` moves from the game's start, `frame_moves` a frame; false when
// Escape left them (a game of the explorer's, not a drawing).
template <typename Mover>
bool play_moves(Mover& mover, const Game& game, int moves, point counter, int frame_moves, const char* after,
                bool of_maps = false, bool drawing = false, int pause_at = -1) {
    point current = game.start;
    return run_steps(current, moves, counter, frame_moves, Lettered<Mover>(mover, game, of_maps), after, of_maps,
                     !drawing, pause_at);
}

// A game's moves as they are made: the whole game's, or those of its view.
struct GameMoves {
    GameMoves(const Game& game, const RegionGrid& region) {
        if (!game.view.whole()) {
            zoom.emplace(game, &region, 1000);
            count = static_cast<int>(std::min<long long>(moves_in_view(game, game.moves), max_moves));
        } else {
            whole.emplace(game, &region);
            count = game.moves;
        }
    }
    void fill(Move* out, int n, point& from) {
        if (zoom)
            zoom->fill(out, n, from);
        else
            whole->fill(out, n, from);
    }
    template <typename Plot>
    Plot each(int n, point& from, const Plot& plot) {
        return zoom ? zoom->each(n, from, plot) : whole->each(n, from, plot);
    }
    long long refused() const { return whole ? whole->refused() : 0; }
    bool of_maps() const { return whole && whole->of_maps(); }

    std::optional<Mover> whole;
    std::optional<ZoomMover> zoom;
    int count = 0;
};

}  // namespace

void draw_setup(const Game& game) { setup(game, region_read_again()); }

Played play_game(const Game& game, const char* after) {
    const RegionGrid& region = region_read_again();
    const point counter = setup(game, region);
    GameMoves moves(game, region);
    // A view's moves are not the game's: the move to pause at is of the whole.
    const bool finished = play_moves(moves, game, moves.count, counter, std::max(1, moves.count / build_up_frames), after,
                                     moves.of_maps(), false, game.view.whole() ? game.pause_at : -1);
    return {moves.refused(), !finished};
}

void play_drawing(std::string_view preset, const RegionGrid& region) {
    Game game = read_settings("preset=" + std::string(preset)).game;
    const point counter = draw_look(game, region, false);
    game.start = choose_starting_point();
    Mover mover(game, &region);
    mover.play_as_drawing();
    note_drawing_start({{}, game.start, random_numbers_drawn()});
    play_moves(mover, game, game.moves, counter, moves_per_progress, "Press anywhere to return to the chooser.", false,
               true);
}

struct Filling::Moves {
    Moves(const Game& game, const RegionGrid& region, point counter_at)
        : moves(game, region), counter(counter_at), pen(gfx::pen()), current(game.start) {}
    GameMoves moves;
    const point counter;
    const gfx::Pen pen;  // the setup's, which the counter is drawn in
    point current;
    int made = 0;
    bool counted = false;
};

Filling::Filling(const Game& game) {
    const RegionGrid& region = region_read_again();
    const point counter = setup(game, region);
    moves_ = std::make_unique<Moves>(game, region, counter);
}

Filling::~Filling() = default;

bool Filling::more(int count, std::vector<point>& changed) {
    Moves& m = *moves_;
    const gfx::Page& page = gfx::page(getactivepage());
    Move batch[256];
    for (int left = std::min(count, m.moves.count - m.made); left > 0;) {
        const int n = std::min(left, 256);
        m.moves.fill(batch, n, m.current);
        for (int i = 0; i < n; ++i) {
            const point at = batch[i].at;
            if (at.x < 0 || at.y < 0 || at.x >= page.width || at.y >= page.height) continue;
            if (page.at(at.x, at.y) != gfx::colour_index(batch[i].colour)) changed.push_back(at);
            putpixel(at.x, at.y, batch[i].colour);
        }
        left -= n;
        m.made += n;
    }
    if (m.made == m.moves.count && !m.counted) {
        // The counter last, in the setup's pen, as a build-up leaves it.
        m.counted = true;
        const gfx::Pen now = gfx::pen();
        gfx::set_pen(m.pen);
        outcounterxy(m.counter.x, m.counter.y, "i = ", m.moves.count - 1);
        const std::string text = "i = " + std::to_string(m.moves.count - 1);
        const int w = textwidth(text.c_str()), h = textheight(text.c_str());
        for (int y = std::max(m.counter.y, 0); y < std::min(m.counter.y + h, page.height); ++y)
            for (int x = std::max(m.counter.x, 0); x < std::min(m.counter.x + w, page.width); ++x)
                changed.push_back({x, y});
        gfx::set_pen(now);
    }
    return !m.counted;
}

bool Filling::done() const { return moves_->counted; }

long long Filling::refused() const { return moves_->moves.refused(); }

std::string refused_share(long long refused, long long moves) {
    if (refused <= 0) return "";
    const double percent = 100.0 * static_cast<double>(refused) / static_cast<double>(moves);
    char share[48];
    if (percent < 0.1)
        std::snprintf(share, sizeof share, "under 0.1");
    else if (percent > 99.9 && refused < moves)
        std::snprintf(share, sizeof share, "over 99.9");
    else
        std::snprintf(share, sizeof share, "%.1f", percent);
    return std::string("The region refused ") + share +
           " % of the moves: every jump tried from where the point stood landed in it, and it stayed.";
}

std::string fingerprint() { return fingerprint(getvisualpage()); }

std::string fingerprint(int page) {
    // FNV-1a.
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t c : gfx::page(page).pixels) h = (h ^ c) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", h);
    return text;
}

}  // namespace explore
