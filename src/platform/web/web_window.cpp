// The window in a browser: the page's canvas. Input is queued by JavaScript
// listeners (library.js) and taken from the queue only when the layer
// processes events; waiting hands control back to the browser (Asyncify)
// until an event comes or the time is up, and presenting puts the changed
// rectangle on the canvas.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/layer.h"
#include "gfx/pixel_window.h"
#include "platform/window.h"

// The page's side of the window, in library.js.
extern "C" {
void js_listen(int width, int height);
void js_run_buttons(int pause, int back, int step, int slow);
void js_typing(int on);
void js_describe(const char* text);
int js_take(int* out, int max);  // up to `max` queued events, four numbers each
int js_take_run_key(const int* keys, int count);  // the first queued of `keys`
void js_running(int on);
int js_press_waiting();
void js_wait(double ms, int press_only);  // yields to the browser (Asyncify)
int js_canvas_size(int* width, int* height);
int js_resized();
void js_put(const void* pixels, int width, int height, int x, int y, int w, int h, int background);
void js_ended();
int js_picture_alone();
void js_copy(const char* text);  // null: nothing to copy here
void js_stop();  // never returns
}

namespace gfx {

namespace {

class WebWindow final : public PixelWindow {
public:
    bool open(int width, int height, std::string&) override {
        js_run_buttons(run_pause, run_back, run_step, run_slow);
        js_listen(width, height);
        return true;
    }

    PixelSize pixel_size() override {
        int w = 0, h = 0;
        if (js_canvas_size(&w, &h)) pixels_lost();  // a canvas given a new size is cleared
        return {w, h};
    }

    // The canvas takes bytes red, green, blue, alpha: little-endian words
    // 0xAABBGGRR, composed as such.
    FramePixels frame_pixels(PixelSize size) override {
        FramePixels frame = staged(size);
        frame.layout = {0, 8, 16, 0xFF000000u};
        size_ = size;
        return frame;
    }

    void show(const Rect& r, std::uint32_t background) override {
        js_put(staged_pixels().data(), size_.width, size_.height, r.x0, r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1,
               static_cast<int>(background));
    }

    bool redraw_asked() override { return js_resized(); }

    void take_events(std::vector<Event>& events, int wait_ms) override {
        js_wait(wait_ms, 0);
        constexpr int batch = 64;
        int raw[4 * batch];
        // A short batch: the queue is empty.
        for (int n = batch; n == batch;) {
            n = js_take(raw, batch);
            for (int i = 0; i < n; ++i) {
                const int* e = &raw[4 * i];
                Event out{};
                out.kind = e[0] == 0   ? Event::Kind::pointer_move
                           : e[0] == 1 ? Event::Kind::press
                           : e[0] == 3 ? Event::Kind::zoom
                                       : Event::Kind::key;
                out.x = e[1];
                out.y = e[2];
                out.button = e[3] == 0 ? Button::left : e[3] == 2 ? Button::right : Button::middle;
                out.key = e[3];
                out.held = e[0] == 0 && e[3] == 1;
                events.push_back(out);
            }
        }
    }

    std::uint64_t now_ms() override { return static_cast<std::uint64_t>(emscripten_get_now()); }

    bool paced() override { return true; }

    // The browser is given its turn at least once, however late the
    // deadline already is: a frame that took long is still shown, and the
    // page answers input.
    bool sleep_unless_pressed(std::uint64_t deadline_ms) override {
        for (bool yielded = false;; yielded = true) {
            if (js_press_waiting()) return true;
            const double left = static_cast<double>(deadline_ms) - emscripten_get_now();
            if (left <= 0 && yielded) return false;
            js_wait(std::max(left, 0.0), 1);
        }
    }

    void give_turn() override { js_wait(0, 1); }

    void ending() override {
        js_ended();
        js_stop();
    }

    void typing(bool on) override { js_typing(on); }

    int take_run_key() override { return js_take_run_key(run_keys, static_cast<int>(std::size(run_keys))); }

    void running(bool on) override { js_running(on); }

    void describe(const char* text) override { js_describe(text); }

    bool picture_alone() override { return js_picture_alone(); }

    void copy_text(const char* text) override { js_copy(text); }

private:
    PixelSize size_{};
};

}  // namespace

std::unique_ptr<Backend> make_window(const char*) { return std::make_unique<WebWindow>(); }

}  // namespace gfx
