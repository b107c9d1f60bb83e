#include "sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "layer.h"
#include "palette.h"

namespace gfx {

namespace {

constexpr std::uint64_t frame_ms = 16;

bool has_value(const char* s) { return s && *s; }

// X errors about a window or drawing surface that no longer exists mean the
// window was destroyed from outside (a force close): end quietly, as a close
// does. Other errors are not the program's to report.
int on_x_error(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) end_program();
    return 0;
}

class SdlWindow final : public Backend {
public:
    explicit SdlWindow(const char* title) : title_(title) {}

    // Nothing is torn down: the window and its connections go when the
    // process ends (SDL's own tear-down of its X connections can race).
    ~SdlWindow() override = default;

    bool open(int width, int height, std::string& error) override {
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Only a desktop display will do: without one SDL would fall back to
        // an invisible off-screen window. With DISPLAY set (an X server, or
        // XWayland in a Wayland session) X11 is used, as SDL itself prefers:
        // its window surface is plain shared memory, and SDL never touches
        // the compositor. Wayland alone is used when it is all there is.
        const bool x11 = has_value(std::getenv("DISPLAY")), wayland = has_value(std::getenv("WAYLAND_DISPLAY"));
        if (!x11 && !wayland) {
            error = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
            return false;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland", SDL_HINT_DEFAULT);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window: no display available (") + SDL_GetError() + ")";
            return false;
        }
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (driver == "offscreen" || driver == "dummy") {
            error = "cannot open a window: no display available";
            return false;
        }
        x11_ = driver == "x11";
        // On X11 the window surface is shared memory; the accelerated path
        // would start a software OpenGL renderer on machines without a GPU.
        // Wayland's driver has no such surface and needs that path.
        if (x11_) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            XSetErrorHandler(on_x_error);
        }
        width_ = width;
        height_ = height;
        int w = width, h = height;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
            (usable.w < w || usable.h < h)) {
            const double scale = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
            w = std::max(1, static_cast<int>(w * scale));
            h = std::max(1, static_cast<int>(h * scale));
        }
        window_ = SDL_CreateWindow(title_, 0, 0, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        SDL_StartTextInput();
        return true;
    }

    void present(const Page& page, const Rect& changed) override {
        SDL_PumpEvents();  // keeps the window answering its desktop; events stay queued
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        const bool direct = surface->w == page.width && surface->h == page.height;
        if (!direct && (!scaled_ || scaled_->format->format != surface->format->format)) {
            if (scaled_) SDL_FreeSurface(scaled_);
            scaled_ = SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 32, surface->format->format);
            full_next_ = true;
        }
        SDL_Surface* target = direct ? surface : scaled_;
        if (!target || target->format->BytesPerPixel != 4) return;
        if (surface != last_surface_) full_next_ = true;  // a new surface after a resize holds nothing yet
        last_surface_ = surface;
        Rect area = full_next_ ? Rect{0, 0, page.width - 1, page.height - 1} : changed.clipped(page.width, page.height);
        full_next_ = false;
        if (area.empty()) return;
        std::uint32_t colours[colour_count];
        for (int i = 0; i < colour_count; ++i)
            colours[i] = SDL_MapRGB(target->format, palette[i].r, palette[i].g, palette[i].b);
        SDL_LockSurface(target);
        for (int y = area.y0; y <= area.y1; ++y) {
            auto* out =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
            const std::uint8_t* in = &page.pixels[static_cast<std::size_t>(y) * page.width];
            for (int x = area.x0; x <= area.x1; ++x) out[x] = colours[in[x]];
        }
        SDL_UnlockSurface(target);
        if (direct) {
            SDL_Rect r{area.x0, area.y0, area.x1 - area.x0 + 1, area.y1 - area.y0 + 1};
            SDL_UpdateWindowSurfaceRects(window_, &r, 1);
        } else {
            SDL_BlitScaled(scaled_, nullptr, surface, nullptr);
            SDL_UpdateWindowSurface(window_);
        }
        last_present_ = SDL_GetTicks64();
    }

    bool needs_redraw() override { return full_next_; }

    bool frame_due() override { return SDL_GetTicks64() >= last_present_ + frame_ms; }

    int ms_until_frame() override {
        const std::uint64_t now = SDL_GetTicks64();
        return now >= last_present_ + frame_ms ? 0 : static_cast<int>(last_present_ + frame_ms - now);
    }

    void take_events(std::vector<Event>& events, int wait_ms) override {
        SDL_Event e;
        if (wait_ms > 0 && !SDL_PollEvent(nullptr)) SDL_WaitEventTimeout(nullptr, wait_ms);
        while (SDL_PollEvent(&e)) translate(e, events);
    }

    std::uint64_t now_ms() override { return SDL_GetTicks64(); }

    [[noreturn]] void window_closed() override { end_program(); }

private:
    // A window destroyed from outside is first unmapped: asking the server
    // about it then raises BadWindow, which ends the program.
    void check_window_exists() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!x11_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
        XWindowAttributes attributes;
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        XSync(info.info.x11.display, False);
    }

    // Maps window coordinates to the drawing area; false outside it (the
    // pointer dragged out of the window while a button is held).
    bool to_area(int wx, int wy, int& x, int& y) {
        int w = width_, h = height_;
        SDL_GetWindowSize(window_, &w, &h);
        if (w <= 0 || h <= 0 || wx < 0 || wy < 0 || wx >= w || wy >= h) return false;
        x = static_cast<int>(static_cast<long long>(wx) * width_ / w);
        y = static_cast<int>(static_cast<long long>(wy) * height_ / h);
        return true;
    }

    void translate(const SDL_Event& e, std::vector<Event>& events) {
        Event out{};
        switch (e.type) {
            case SDL_QUIT: out.kind = Event::Kind::close; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    out.kind = Event::Kind::close;
                    break;
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    full_next_ = true;
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN) check_window_exists();
                return;
            case SDL_MOUSEMOTION:
                out.kind = Event::Kind::pointer_move;
                if (!to_area(e.motion.x, e.motion.y, out.x, out.y)) return;
                break;
            case SDL_MOUSEBUTTONDOWN:
                out.kind = Event::Kind::press;
                if (!to_area(e.button.x, e.button.y, out.x, out.y)) return;
                out.button = e.button.button == SDL_BUTTON_LEFT    ? Button::left
                             : e.button.button == SDL_BUTTON_RIGHT ? Button::right
                                                                   : Button::middle;
                break;
            case SDL_TEXTINPUT: {
                // One character per code point that fits in a byte.
                const auto* s = reinterpret_cast<const unsigned char*>(e.text.text);
                for (; *s; ++s) {
                    int code = -1;
                    if (*s < 0x80) {
                        code = *s;
                    } else if ((*s & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
                        const int cp = ((*s & 0x1F) << 6) | (s[1] & 0x3F);
                        ++s;
                        if (cp < 256) code = cp;
                    }
                    if (code >= 0) events.push_back({Event::Kind::key, 0, 0, Button::left, code});
                }
                return;
            }
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: out.key = 13; break;
                    case SDLK_BACKSPACE: out.key = 8; break;
                    case SDLK_TAB: out.key = 9; break;
                    case SDLK_ESCAPE: out.key = 27; break;
                    default: return;
                }
                out.kind = Event::Kind::key;
                break;
            default: return;
        }
        events.push_back(out);
    }

    const char* title_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* scaled_ = nullptr;
    SDL_Surface* last_surface_ = nullptr;
    int width_ = 0, height_ = 0;
    bool x11_ = false;
    bool full_next_ = true;
    std::uint64_t last_present_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_window(const char* title) { return std::make_unique<SdlWindow>(title); }

}  // namespace gfx
