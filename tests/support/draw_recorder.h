// Sees every pixel and text the program's screens draw, at the moment they
// draw it. Test and tool binaries that link this get putpixel and outtextxy
// wrapped at link time (ld --wrap), so the shipped program carries no hook.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DrawRecorder {
public:
    struct Pixel {
        int x, y, colour;
    };
    struct Text {
        int x, y;
        std::string text;
        std::uint64_t time_ms;  // the backend's clock when it was drawn
    };

    // Records from now on; only one recorder is active at a time.
    DrawRecorder();
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    std::vector<Pixel> pixels;
    std::vector<Text> texts;
    // Event-processing calls of the scripted backend made before the first
    // and the last pixel.
    std::uint64_t events_at_first_pixel = 0, events_at_last_pixel = 0;
    // Off: pixels are only counted, not kept (long sessions).
    bool keep_pixels = true;
    std::uint64_t pixel_count = 0;

    // Runs before each pixel is plotted (it may throw to end a screen early),
    // and after each text has been drawn.
    std::function<void(const Pixel&)> before_pixel;
    std::function<void(const Text&)> after_text;

    // The last text drawn at (x, y), or "" when none was.
    std::string last_text_at(int x, int y) const;
    // Every text drawn at (x, y), in order.
    std::vector<std::string> texts_at(int x, int y) const;

    void on_pixel(int x, int y, int colour);
    void on_text(int x, int y, const char* text);
};
