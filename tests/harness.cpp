/*
 * Helpers the tests share: they open scripted or dummy windows, read pixels back from the pages,
 * render text separately for comparison, and work out which vertices a run moved to. Rectangles
 * include both their corners, and a negative page number means the page now visible. The pixels of
 * a page and of separately rendered text are cropped in the same row order, so the two vectors can
 * be compared directly.
 */
#include "harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "gfx/canvas.h"
#include "gfx/graphics.h"

gfx::ScriptedBackend& fresh_window() { return gfx::open_scripted_window(); }

gfx::DummyWindow& dummy_window(gfx::PixelSize size) {
    auto window = std::make_unique<gfx::DummyWindow>(size);
    // Taken before the move, which leaves the pointer empty. The installed backend owns the
    // window, so the reference must not outlive it.
    gfx::DummyWindow& ref = *window;
    gfx::install_backend(std::move(window));
    initgraph(nullptr, nullptr, "", 1000, 1000);
    return ref;
}

gfx::Event key_event(int code) {
    gfx::Event e{gfx::Event::Kind::key};
    e.key = code;
    return e;
}

int pixel_at(int x, int y, int page) { return gfx::page(page < 0 ? getvisualpage() : page).at(x, y); }

int count_colour(int c, int x0, int y0, int x1, int y1, int page) {
    const gfx::Page& p = gfx::page(page < 0 ? getvisualpage() : page);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += p.at(x, y) == c;
    return n;
}

namespace {
std::vector<std::uint8_t> crop(const gfx::Page& p, const gfx::Rect& r) {
    std::vector<std::uint8_t> out;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) out.push_back(p.at(x, y));
    return out;
}
}  // namespace

std::vector<std::uint8_t> area(const gfx::Rect& r, int page) {
    return crop(gfx::page(page < 0 ? getvisualpage() : page), r);
}

namespace {
// Made at first use and then shared, apart from the fonts of the window under test.
gfx::FontSet& own_fonts() {
    static gfx::FontSet fonts;
    return fonts;
}
}  // namespace

gfx::Rect text_box(TextLook look, int x, int y, const std::string& text) {
    const gfx::TextStyle style{look.font, look.size};
    // The -1 keeps the far corner inside the box: a text 80 wide at x = 100 ends at 179.
    return {x, y, x + own_fonts().width(style, text.c_str()) - 1, y + own_fonts().height(style) - 1};
}

std::vector<std::uint8_t> text_alone(const gfx::Rect& r, TextLook look, int x, int y, const std::string& text) {
    // A canvas of its own, so that the page under test stays as it is.
    gfx::Canvas canvas(own_fonts());
    canvas.reset(1000, 1000);
    canvas.set_bkcolor(look.background);
    canvas.clear();
    canvas.set_color(look.colour);
    canvas.set_text_style({look.font, look.size});
    canvas.out_text(x, y, text.c_str());
    return crop(canvas.page(canvas.active_page()), r);
}

// Replays the run from its start, trying each vertex from first to first + count - 1. From (500,
// 500) a pixel at (325, 325) means the vertex (150, 150). The results are indices into the whole
// array, not offsets from first.
std::vector<int> recover_vertices(point start, const std::vector<DrawRecorder::Pixel>& pixels, const point* vertices,
                                  int first, int count) {
    std::vector<int> used;
    used.reserve(pixels.size());
    point current = start;
    for (const auto& p : pixels) {
        int found = -1;
        for (int v = first; v < first + count; ++v)
            if (halfway(current, vertices[v]) == point{p.x, p.y}) found = v;
        used.push_back(found);
        // Follows the recorded pixel even after a -1, so one unexplained move does not spoil the
        // ones after it.
        current = {p.x, p.y};
    }
    return used;
}

namespace {
// Removes the folders made by unique_dir when the test binary ends.
struct MadeFolders {
    std::vector<std::string> paths;
    ~MadeFolders() {
        // Takes the errors of remove_all, which could otherwise throw out of a destructor.
        std::error_code ignored;
        for (const auto& p : paths) std::filesystem::remove_all(p, ignored);
    }
};
MadeFolders made_folders;
}  // namespace

// Quit is handled before the table lookup, and the others print as their row's name.
void PrintTo(Screen screen, std::ostream* out) { *out << (screen == Screen::quit ? "quit" : row_of(screen).name); }

// The pointers lead into screen_table itself, in its order.
std::vector<const ScreenRow*> drawing_rows() {
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : screen_table)
        if (row.chooser) rows.push_back(&row);
    return rows;
}

std::string unique_dir(const std::string& name) {
    std::string pattern = testing::TempDir() + "chaos-" + name + "-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so pattern is then the real path.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a folder from " << pattern;
    made_folders.paths.push_back(pattern);
    return pattern;
}
