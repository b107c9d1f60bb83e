// The window in a browser: the page's canvas. Input is queued by JavaScript
// listeners and taken from the queue only when the layer processes events;
// waiting hands control back to the browser (Asyncify) until an event comes
// or the time is up, and presenting puts the changed rectangle on the canvas.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/layer.h"
#include "gfx/pixel_window.h"
#include "platform/window.h"

namespace gfx {

namespace {

// The JavaScript below is not C++.
// clang-format off

// Listeners on the canvas and the document queue events as four numbers:
// kind (0 move, 1 press, 2 key), x, y, and the button (0 left, 1 middle,
// 2 right) or the character code. Pointer events serve mouse, pen and touch
// alike. While the program waits for typed characters, a tap on a touch
// screen is no press: it focuses the page's hidden number field, which
// brings up the device's keyboard, and what is typed there is queued as keys.
EM_JS(void, js_listen, (int width, int height), {
    const canvas = Module.canvas;
    const field = Module.keysField;
    Module.chaosContext = canvas.getContext('2d');
    // The canvas holds as many pixels as the screen shows it with: its size
    // on the page times the device pixel ratio, measured again whenever
    // either changes. The browser's own count of device pixels is exact
    // where it agrees with the size times the ratio (an emulated ratio it
    // may not know).
    const measure = (entry) => {
        const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        const r = canvas.getBoundingClientRect();
        const pick = (exact, css) => Math.max(1, exact !== undefined && Math.abs(exact - css) <= 1 ? exact : Math.round(css));
        Module.chaosSize = [pick(box && box.inlineSize, r.width * devicePixelRatio),
                            pick(box && box.blockSize, r.height * devicePixelRatio)];
        if (Module.chaosWake) Module.chaosWake(false);
    };
    measure(null);
    const observer = new ResizeObserver((entries) => measure(entries[0]));
    try {
        observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
        observer.observe(canvas);
    }
    const watchRatio = () => {
        matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', () => {
            measure(null);
            watchRatio();
        }, {once: true});
    };
    watchRatio();
    Module.chaosEvents = [];
    Module.chaosWake = null;
    Module.chaosTyping = false;
    const queue = (kind, x, y, code) => {
        if (Module.chaosEnded) return;
        Module.chaosEvents.push(kind, x, y, code);
        if (Module.chaosWake) Module.chaosWake(kind === 1 && code !== 1);
    };
    // Positions in the canvas's own pixels, whatever size the page shows it at.
    const at = (e) => {
        const r = canvas.getBoundingClientRect();
        const x = Math.floor((e.clientX - r.left) * width / r.width);
        const y = Math.floor((e.clientY - r.top) * height / r.height);
        return x >= 0 && y >= 0 && x < width && y < height ? [x, y] : null;
    };
    window.addEventListener('pointermove', (e) => {
        const p = at(e);
        if (p) queue(0, p[0], p[1], 0);
    });
    // Fingers on the picture: a tap presses where it lands, once the finger
    // lifts; two fingers pinch the page larger, and a finger on a page so
    // enlarged moves it, neither pressing anything.
    const fingers = new Map();
    let gesture = false;
    canvas.addEventListener('pointerdown', (e) => {
        // No text selection, drag or mouse events after a touch; focus is
        // given by hand, inside a frame too. (Pinching is the CSS's to allow.)
        e.preventDefault();
        if (e.pointerType === 'touch') {
            fingers.set(e.pointerId, {x: e.clientX, y: e.clientY, at: at(e)});
            gesture = gesture || fingers.size > 1;
            if (Module.chaosTyping && field) field.focus({preventScroll: true});
            return;
        }
        canvas.focus({preventScroll: true, focusVisible: false});
        const p = at(e);
        if (p) queue(1, p[0], p[1], e.button);
    });
    const lifted = (e, tapped) => {
        const finger = fingers.get(e.pointerId);
        if (!finger) return;
        fingers.delete(e.pointerId);
        const still = Math.hypot(e.clientX - finger.x, e.clientY - finger.y) < 10;
        if (tapped && still && !gesture && finger.at && !(Module.chaosTyping && field)) {
            canvas.focus({preventScroll: true, focusVisible: false});
            // A finger has no hover: its tap is a move there, then a press, which
            // the program takes in the call after the move, as any press after a move.
            queue(0, finger.at[0], finger.at[1], 0);
            queue(1, finger.at[0], finger.at[1], 0);
        }
        if (fingers.size === 0) gesture = false;
    };
    canvas.addEventListener('pointerup', (e) => lifted(e, true));
    canvas.addEventListener('pointercancel', (e) => lifted(e, false));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // The keys the program reads: characters typed without Ctrl, Alt or
    // Meta, Enter, Backspace and Escape, and the arrows while the picture has
    // the focus (the page scrolls with them elsewhere). Tab, shortcuts and
    // function keys keep their meaning, and so does every key on the page's
    // links and controls.
    const named = {Enter: 13, Backspace: 8, Escape: 27};
    const arrows = {ArrowLeft: 256, ArrowRight: 257, ArrowUp: 258, ArrowDown: 259};
    document.addEventListener('keydown', (e) => {
        if (Module.chaosEnded || e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
        const target = e.target;
        if (target !== document.body && target !== canvas && target !== field && target !== document.documentElement)
            return;
        if (target === canvas && arrows[e.key]) {
            queue(2, 0, 0, arrows[e.key]);
            e.preventDefault();
            return;
        }
        let code = named[e.key];
        // Characters typed into the field arrive through its input events.
        if (code === undefined && e.key.length === 1 && target !== field) code = e.key.charCodeAt(0);
        if (code === undefined || code > 255) return;
        queue(2, 0, 0, code);
        if (code !== 27) e.preventDefault();
    });
    if (field) {
        field.addEventListener('input', () => {
            for (const c of field.value) if (c.charCodeAt(0) <= 255) queue(2, 0, 0, c.charCodeAt(0));
            field.value = "";
        });
    }
    // A yield to the browser that is not held back like a zero-delay timer.
    Module.chaosChannel = new MessageChannel();
    Module.chaosChannel.port1.onmessage = () => {
        const resolve = Module.chaosYielded;
        Module.chaosYielded = null;
        if (resolve) resolve();
    };
});

// Off: the number field gives its focus back, so the device's keyboard goes,
// and screen readers no longer meet it.
EM_JS(void, js_typing, (int on), {
    Module.chaosTyping = !!on;
    const field = Module.keysField;
    if (!field) return;
    if (on) field.removeAttribute('aria-hidden');
    else field.setAttribute('aria-hidden', 'true');
    if (!on && document.activeElement === field) Module.canvas.focus({preventScroll: true, focusVisible: false});
});

EM_JS(void, js_describe, (const char* text), {
    if (Module.chaosDescribe) Module.chaosDescribe(UTF8ToString(text));
});

// Moves up to `max` queued events (four numbers each) into `out`.
EM_JS(int, js_take, (int* out, int max), {
    const events = Module.chaosEvents;
    const n = Math.min(max, events.length / 4);
    for (let i = 0; i < n * 4; ++i) HEAP32[(out >> 2) + i] = events[i];
    events.splice(0, n * 4);
    return n;
});

// The first key queued that pauses, steps or slows a run, taken out.
EM_JS(int, js_take_run_key, (), {
    const events = Module.chaosEvents;
    for (let i = 0; i < events.length; i += 4) {
        const code = events[i + 3];
        if (events[i] === 2 && (code === 32 || code === 115 || code === 83 || code === 256 || code === 257)) {
            events.splice(i, 4);
            return code;
        }
    }
    return 0;
});

EM_JS(void, js_running, (int on), {
    if (Module.chaosRunning) Module.chaosRunning(!!on);
});

EM_JS(int, js_press_waiting, (), {
    const events = Module.chaosEvents;
    for (let i = 0; i < events.length; i += 4)
        if (events[i] === 1 && events[i + 3] !== 1) return 1;
    return 0;
});

// Hands control to the browser until an event is queued (only a button
// press, with press_only) or `ms` have passed (below 0: no time limit); with
// 0, or with an event already waiting, it only lets the browser run what is due.
EM_ASYNC_JS(void, js_wait, (double ms, int press_only), {
    await new Promise((resolve) => {
        if (ms == 0 || (!press_only && Module.chaosEvents.length)) {
            Module.chaosYielded = resolve;
            Module.chaosChannel.port2.postMessage(0);
            return;
        }
        const timer = ms > 0 ? setTimeout(() => { Module.chaosWake = null; resolve(); }, ms) : 0;
        Module.chaosWake = (press) => {
            if (press_only && !press) return;
            Module.chaosWake = null;
            clearTimeout(timer);
            resolve();
        };
    });
});

// Whether the canvas's size in device pixels changed since it was last set;
// sets it, and writes it into width and height.
EM_JS(int, js_canvas_size, (int* width, int* height), {
    const canvas = Module.canvas;
    const [w, h] = Module.chaosSize;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    if (canvas.width === w && canvas.height === h && Module.chaosSized) return 0;
    canvas.width = w;
    canvas.height = h;
    Module.chaosSized = true;
    return 1;
});

EM_JS(int, js_resized, (), {
    return Module.canvas.width !== Module.chaosSize[0] || Module.canvas.height !== Module.chaosSize[1] ? 1 : 0;
});

EM_JS(void, js_put, (const void* pixels, int width, int height, int x, int y, int w, int h, int background), {
    const image = Module.chaosImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels || image.width !== width ||
        image.height !== height) {
        Module.chaosImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    Module.chaosContext.putImageData(Module.chaosImage, 0, 0, x, y, w, h);
    const colour = '#' + background.toString(16).padStart(6, '0');
    if (document.body.style.backgroundColor !== colour) document.body.style.backgroundColor = colour;
});

EM_JS(void, js_ended, (), {
    Module.chaosEnded = true;
    if (Module.chaosOnEnd) Module.chaosOnEnd();
});

// A page has no process to end, and the runtime's exit throws its status
// out of a browser callback, where it shows as an uncaught error: instead
// the program stops here for good, leaving the browser its thread.
EM_ASYNC_JS(void, js_stop, (), {
    await new Promise(() => {});
});

// clang-format on

class WebWindow final : public PixelWindow {
public:
    bool open(int width, int height, std::string&) override {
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
                out.kind = e[0] == 0 ? Event::Kind::pointer_move : e[0] == 1 ? Event::Kind::press : Event::Kind::key;
                out.x = e[1];
                out.y = e[2];
                out.button = e[3] == 0 ? Button::left : e[3] == 2 ? Button::right : Button::middle;
                out.key = e[3];
                events.push_back(out);
            }
        }
    }

    std::uint64_t now_ms() override { return static_cast<std::uint64_t>(emscripten_get_now()); }

    bool paced() override { return true; }

    bool sleep_unless_pressed(std::uint64_t deadline_ms) override {
        for (;;) {
            if (js_press_waiting()) return true;
            const double left = static_cast<double>(deadline_ms) - emscripten_get_now();
            if (left <= 0) return false;
            js_wait(left, 1);
        }
    }

    void ending() override {
        js_ended();
        js_stop();
    }

    void typing(bool on) override { js_typing(on); }

    int take_run_key() override { return js_take_run_key(); }

    void running(bool on) override { js_running(on); }

    void describe(const char* text) override { js_describe(text); }

private:
    PixelSize size_{};
};

}  // namespace

std::unique_ptr<Backend> make_window(const char*) { return std::make_unique<WebWindow>(); }

}  // namespace gfx
