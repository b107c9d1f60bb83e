/*
 * Putpixel, outtextxy and outcounterxy calls pass through the wrappers at the end, which hand them
 * to the one active recorder and to the real operation. A pixel is reported before it is plotted,
 * a text after it is drawn, so callbacks see the page just before or just after the change. With
 * no recorder active the wrappers only forward.
 */
#include "draw_recorder.h"

#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/run.h"
#include "scripted_backend.h"

namespace {

DrawRecorder* active = nullptr;

std::uint64_t event_calls() {
    auto* scripted = dynamic_cast<gfx::ScriptedBackend*>(gfx::backend());
    return scripted ? scripted->event_calls : 0;
}

std::uint64_t now_ms() { return gfx::backend() ? gfx::backend()->now_ms() : 0; }

}  // namespace

// Runs draw their moves through putpixel and outcounterxy while recorded.
DrawRecorder::DrawRecorder() {
    active = this;
    gfx::watch_runs(true);
}
DrawRecorder::~DrawRecorder() {
    // A newer recorder takes over on construction, so an older one that ends later must not switch
    // off the newer one's recording.
    if (active != this) return;
    active = nullptr;
    gfx::watch_runs(false);
}

void DrawRecorder::on_pixel(int x, int y, int colour) {
    const std::uint64_t calls = event_calls();
    // Counted even when keep_pixels is off, so the event marks stay right in long sessions.
    if (pixel_count++ == 0) events_at_first_pixel = calls;
    events_at_last_pixel = calls;
    if (keep_pixels) pixels.push_back({x, y, colour});
    if (before_pixel) before_pixel({x, y, colour});
}

void DrawRecorder::on_text(int x, int y, const char* text) { texts.push_back({x, y, text, now_ms()}); }

std::string DrawRecorder::last_text_at(int x, int y) const {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (it->x == x && it->y == y) return it->text;
    return {};
}

std::vector<std::string> DrawRecorder::texts_at(int x, int y) const {
    std::vector<std::string> out;
    for (const Text& t : texts)
        if (t.x == x && t.y == y) out.push_back(t.text);
    return out;
}

// The wrapped operations: the linker sends the screens' calls here.
extern "C" {
void __real_putpixel(int x, int y, int color);
void __real_outtextxy(int x, int y, const char* text);
void __real_outcounterxy(int x, int y, const char* prefix, int n);

void __wrap_putpixel(int x, int y, int color) {
    // Recorded first: if before_pixel throws, the pixel is already counted but never reaches the
    // page.
    if (active) active->on_pixel(x, y, color);
    __real_putpixel(x, y, color);
}

void __wrap_outtextxy(int x, int y, const char* text) {
    __real_outtextxy(x, y, text);
    if (!active) return;
    active->on_text(x, y, text);
    if (active->after_text) active->after_text(active->texts.back());
}

// A counter is the text it stands for.
void __wrap_outcounterxy(int x, int y, const char* prefix, int n) {
    __real_outcounterxy(x, y, prefix, n);
    if (!active) return;
    active->on_text(x, y, (prefix + std::to_string(n)).c_str());
    if (active->after_text) active->after_text(active->texts.back());
}
}
