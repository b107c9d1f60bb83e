// Test helpers: a fresh scripted window per test, page read-back, pages drawn
// on their own for comparison, and the vertices behind recorded moves.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/run_data.h"
#include "gfx/layer.h"
#include "kit/kit.h"
#include "platform/dummy/dummy_window.h"
#include "support/draw_recorder.h"
#include "support/scripted_backend.h"

// Installs a new scripted backend and opens a 1000 x 1000 window on it.
gfx::ScriptedBackend& fresh_window();
// The same with a dummy window of `size` device pixels, to see its pixels.
gfx::DummyWindow& dummy_window(gfx::PixelSize size);
// A key event, as a platform gives it.
gfx::Event key_event(int code);

// Colour number at (x, y) of page p (the visible page by default).
int pixel_at(int x, int y, int page = -1);
// Number of pixels of colour c in the inclusive rectangle.
int count_colour(int c, int x0, int y0, int x1, int y1, int page = -1);

// The pixels of an inclusive rectangle of page p, row by row.
std::vector<std::uint8_t> area(const gfx::Rect& r, int page = -1);

struct TextLook {
    int font, size;
    int colour = 8, background = 3;
};
// The same rectangle after drawing only `text` at (x, y) on a page of its own
// cleared to the background colour.
std::vector<std::uint8_t> text_alone(const gfx::Rect& r, TextLook look, int x, int y, const std::string& text);
// The box of `text` at (x, y) in that style: its cells.
gfx::Rect text_box(TextLook look, int x, int y, const std::string& text);

// The vertex index each plotted pixel moved towards, from `start` on, or -1
// where no vertex explains a move.
std::vector<int> recover_vertices(point start, const std::vector<DrawRecorder::Pixel>& pixels, const point* vertices,
                                  int first, int count);

// A screen in a test's message: its row's name.
void PrintTo(Screen screen, std::ostream* out);

// The drawings' rows of the screen table, in the chooser's order.
std::vector<const ScreenRow*> drawing_rows();

// The chooser's first drawings where the layout puts them, apart from the
// screen table: each one's row name, its label, the label's corner and
// font, and the zone that opens it.
struct LaidOutDrawing {
    const char* name;
    const char* title;
    ChooserPlace place;
};
inline constexpr LaidOutDrawing laid_out_drawings[] = {
    {"sierpinski_3", "Sierpinski's Triangle (3 points)", {100, 200, 3, 80, 180, 440, 250}},
    {"sierpinski_N", "Sierpinski's Triangle (N points)", {100, 350, 3, 80, 330, 440, 400}},
    {"square_1", "Restricted Chaos Game Square 1", {100, 500, 3, 80, 480, 440, 550}},
    {"square_2", "Restricted Chaos Game Square 2", {100, 650, 3, 80, 630, 440, 700}},
    {"square_3", "Restricted Chaos Game Square 3", {600, 200, 3, 580, 180, 940, 250}},
    {"pentagon_1", "Restricted Chaos Game Pentagon 1", {600, 350, 3, 580, 330, 940, 400}},
    {"pentagon_2", "Restricted Chaos Game Pentagon 2", {600, 500, 3, 580, 480, 940, 550}},
    {"nebunie", "Yo, I heard you like fractals", {600, 650, 5, 580, 630, 940, 700}},
};

// A new empty folder of this test's own under the temp folder.
std::string unique_dir(const std::string& name);
