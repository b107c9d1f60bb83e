// Test helpers: a fresh scripted window per test, page read-back, pages drawn
// on their own for comparison, and the vertices behind recorded moves.
#pragma once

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

// A new empty folder of this test's own under the temp folder.
std::string unique_dir(const std::string& name);
