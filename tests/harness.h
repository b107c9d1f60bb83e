// Test helpers: a fresh scripted window per test, page read-back, and a
// recorder of what the program draws.
#pragma once

#include <string>
#include <vector>

#include "app/common.h"
#include "gfx/layer.h"
#include "gfx/scripted_backend.h"

// Installs a new scripted backend and opens a 1000 x 1000 window on it.
gfx::ScriptedBackend& fresh_window();

// Colour number at (x, y) of page p (the visible page by default).
int pixel_at(int x, int y, int page = -1);
// Number of pixels of colour c in the inclusive rectangle.
int count_colour(int c, int x0, int y0, int x1, int y1, int page = -1);

// Records every putpixel and outtextxy while alive.
struct DrawRecorder : gfx::DrawObserver {
    struct Pixel {
        int x, y, colour;
    };
    struct Text {
        int x, y;
        std::string text;
        std::uint64_t time_ms;  // the backend's clock when it was drawn
    };
    std::vector<Pixel> pixels;
    std::vector<Text> texts;
    // Event-processing calls made before the first and the last pixel.
    std::uint64_t events_at_first_pixel = 0, events_at_last_pixel = 0;
    DrawRecorder() { gfx::set_observer(this); }
    ~DrawRecorder() override { gfx::set_observer(nullptr); }
    void on_pixel(int x, int y, int colour) override {
        if (pixels.empty()) events_at_first_pixel = gfx::counters().event_calls;
        events_at_last_pixel = gfx::counters().event_calls;
        pixels.push_back({x, y, colour});
    }
    void on_text(int x, int y, const char* text) override { texts.push_back({x, y, text, gfx::backend()->now_ms()}); }
    // The last text drawn at (x, y), or "" when none was.
    std::string last_text_at(int x, int y) const;
};

// The vertex index each plotted pixel moved towards, from `start` on, or -1
// where no vertex explains a move.
std::vector<int> recover_vertices(point start, const std::vector<DrawRecorder::Pixel>& pixels, const point* vertices,
                                  int first, int count);

// Path of a file under tests/fixtures.
std::string fixture(const std::string& name);
