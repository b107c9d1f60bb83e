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
    };
    std::vector<Pixel> pixels;
    std::vector<Text> texts;
    DrawRecorder() { gfx::set_observer(this); }
    ~DrawRecorder() override { gfx::set_observer(nullptr); }
    void on_pixel(int x, int y, int colour) override { pixels.push_back({x, y, colour}); }
    void on_text(int x, int y, const char* text) override { texts.push_back({x, y, text}); }
    // The last text drawn at (x, y), or "" when none was.
    std::string last_text_at(int x, int y) const;
};

// Path of a file under tests/fixtures.
std::string fixture(const std::string& name);
