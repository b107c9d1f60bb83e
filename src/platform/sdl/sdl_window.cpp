#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/layer.h"
#include "gfx/pixel_window.h"
#include "platform/sdl/desktop_rules.h"
#include "platform/sdl/x11_window.h"
#include "platform/window.h"

namespace gfx {

namespace {

bool has_value(const char* s) { return s && *s; }

class SdlWindow final : public PixelWindow {
public:
    explicit SdlWindow(const char* title) : title_(title) {}

    // Nothing is torn down: the window and its connections go when the
    // process ends (SDL's own tear-down of its X connections can race).
    ~SdlWindow() override = default;

    bool open(int width, int height, std::string& error) override {
        return start_video(error) && create_window(width, height, error) && choose_drawing(error);
    }

    // SDL's video on the desktop's display, X11 where there is one.
    bool start_video(std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The program reads presses, never drags: no pointer grab (a round
        // trip to the display) on every press and release.
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        // A press is a press: the one that focuses the window counts too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Docks and task bars match the window to its desktop entry by this
        // name (X11's WM_CLASS, Wayland's app id), unless the user set one.
        setenv("SDL_VIDEO_X11_WMCLASS", CHAOS_APP_ID, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", CHAOS_APP_ID, 0);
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
        if (x11_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return true;
    }

    // The window, as large as asked or as the desktop allows, watched.
    bool create_window(int width, int height, std::string& error) {
        width_ = width;
        height_ = height;
        // On a scaled desktop the drawing area is that many device pixels
        // across: X11 windows are sized in device pixels, Wayland ones in
        // the compositor's units, with a surface of device pixels.
        const double scale = x11_ ? x11::desktop_scale() : 1;
        wanted_side_ = static_cast<int>(std::lround(std::max(width, height) * scale));
        const int side = fitting_size(wanted_side_, {0, 0, 0, 0});
        window_ = SDL_CreateWindow(title_, 0, 0, across(side), down(side),
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        SDL_AddEventWatch(note_window_state, this);
        fit_frame();
        watch_display();
        return true;
    }

    // How the picture reaches the window: SDL's window surface on X11 (or
    // Xlib, for a surface SDL cannot take), a renderer's texture on Wayland.
    bool choose_drawing(std::string& error) {
        if (!x11_) {
            renderer_.renderer = SDL_CreateRenderer(window_, -1, 0);
            if (!renderer_.renderer) {
                error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
                return false;
            }
        } else if (const SDL_Surface* surface = SDL_GetWindowSurface(window_);
                   (!surface || SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) && !use_x_image(error)) {
            return false;
        }
        return true;
    }

    PixelSize pixel_size() override {
        SDL_PumpEvents();  // keeps the window answering its desktop; events stay queued
        act_on_window_state();
        int w = 0, h = 0;
        if (renderer_.renderer) {
            if (SDL_GetRendererOutputSize(renderer_.renderer, &w, &h) != 0) return {};
        } else if (x_image_.on()) {
            SDL_GetWindowSizeInPixels(window_, &w, &h);
        } else if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            w = surface->w;  // made anew at the window's size after a resize
            h = surface->h;
        }
        // Pointer positions come in the window's units, on Wayland not its pixels.
        int units = 0;
        SDL_GetWindowSize(window_, &units, nullptr);
        pixels_per_unit_ = units > 0 && w >= 2 * units ? w / units : 1;
        return {w, h};
    }

    FramePixels frame_pixels(PixelSize size) override {
        staged_frame_ = true;
        if (renderer_.renderer || x_image_.on()) {
            const FramePixels frame = staged(size);
            if (frame.fresh) make_room(size);
            return frame;
        }
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_ || surface_->w != size.width || surface_->h != size.height) return {};
        // A new surface after a resize holds nothing yet.
        const bool fresh = surface_ != last_surface_;
        last_surface_ = surface_;
        const SDL_PixelFormat& f = *surface_->format;
        staged_frame_ = !composed_straight(f);
        if (staged_frame_) {
            FramePixels frame = staged(size);
            frame.fresh = frame.fresh || fresh;
            return frame;
        }
        return {static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                PixelLayout{f.Rshift, f.Gshift, f.Bshift, f.Amask}, fresh};
    }

    void show(const Rect& written, std::uint32_t /*background*/) override {
        if (renderer_.renderer) return show_rendered(written);
        if (x_image_.on()) return x_image_.show(staged_pixels().data(), staged_width_, written);
        if (staged_frame_) to_surface(written);
        SDL_Rect r{written.x0, written.y0, written.x1 - written.x0 + 1, written.y1 - written.y0 + 1};
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }

    bool redraw_asked() override { return full_screen_asked_; }

    void take_events(std::vector<Event>& events, int wait_ms) override {
        // Drawn once the program first waits, where it delays no frame.
        if (wait_ms == until_an_event && !icon_given_) give_icon();
        SDL_Event e;
        // A note in the title goes after a few seconds, waiting or not.
        if (note_until_ms_) {
            const std::uint64_t now = SDL_GetTicks64();
            if (now >= note_until_ms_) {
                SDL_SetWindowTitle(window_, title_);
                note_until_ms_ = 0;
            } else if (wait_ms == until_an_event || static_cast<std::uint64_t>(wait_ms) > note_until_ms_ - now) {
                wait_ms = static_cast<int>(note_until_ms_ - now);
            }
        }
        if (wait_ms != 0 && !SDL_PollEvent(nullptr)) SDL_WaitEventTimeout(nullptr, wait_ms);
        while (SDL_PollEvent(&e)) translate(e, events);
        act_on_window_state();
        if (x11::window_destroyed()) events.push_back({Event::Kind::close});
    }

    std::uint64_t now_ms() override { return SDL_GetTicks64(); }

    void show_note(const char* text) override {
        SDL_SetWindowTitle(window_, text);
        note_until_ms_ = SDL_GetTicks64() + 4000;
    }

    std::string clipboard_text() override {
        char* text = SDL_GetClipboardText();  // "" when there is none
        std::string kept = text ? text : "";
        SDL_free(text);
        return kept;
    }

    void copy_text(const char* text) override {
        if (!text) return show_note("Chaos Game: nothing to copy here");
        if (SDL_SetClipboardText(text) != 0) return show_note("Chaos Game: the clipboard took nothing");
        show_note((std::string("Chaos Game: copied ") + text).c_str());
    }

    bool paced() override { return true; }

    int take_run_key() override {
        SDL_PumpEvents();
        const int n = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
        if (n <= 0) return 0;
        // Every key queued is looked at: any number of others may come first.
        std::vector<SDL_Event> queued(static_cast<std::size_t>(n));
        const int got = SDL_PeepEvents(queued.data(), n, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
        for (int i = 0; i < got; ++i) {
            const SDL_Keysym k = queued[static_cast<std::size_t>(i)].key.keysym;
            const int key = run_key_of(k);
            if (!is_run_key(key)) continue;
            // That key, and the character it typed, leave the queue.
            RunKey taken{queued[static_cast<std::size_t>(i)].key.timestamp, k.sym, key < 128 && key != key_escape};
            SDL_FilterEvents(
                [](void* data, SDL_Event* e) -> int {
                    auto& t = *static_cast<RunKey*>(data);
                    if (!t.key_gone && e->type == SDL_KEYDOWN && e->key.timestamp == t.at && e->key.keysym.sym == t.sym)
                        return t.key_gone = true, 0;
                    if (t.key_gone && t.typed && e->type == SDL_TEXTINPUT) {
                        t.typed = false;
                        return 0;
                    }
                    return 1;
                },
                &taken);
            return key;
        }
        return 0;
    }

    bool sleep_unless_pressed(std::uint64_t deadline_ms) override {
        // Short naps, looking into the queue between them without taking
        // anything from it: a press cuts the wait short at once.
        for (;;) {
            SDL_PumpEvents();
            if (press_or_close_waiting()) return true;
            const std::uint64_t now = SDL_GetTicks64();
            if (now >= deadline_ms) return false;
            SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(deadline_ms - now, 4)));
        }
    }

private:
    // A key a run takes from the queue, and whether it typed a character.
    struct RunKey {
        Uint32 at;
        SDL_Keycode sym;
        bool typed;
        bool key_gone = false;
    };
    // The layer's code of a key a run may take, or 0.
    static int run_key_of(const SDL_Keysym& k) {
        if (k.mod & (KMOD_ALT | KMOD_GUI)) return 0;
        if (k.mod & KMOD_CTRL) return k.sym == SDLK_s ? key_save : k.sym == SDLK_c ? key_copy : 0;
        switch (k.sym) {
            case SDLK_SPACE: return run_pause;
            case SDLK_s: return k.mod & KMOD_SHIFT ? 'S' : run_slow;
            case SDLK_p: return k.mod & KMOD_SHIFT ? 'P' : 'p';
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS: return '+';
            case SDLK_MINUS:
            case SDLK_KP_MINUS: return '-';
            case SDLK_ESCAPE: return key_escape;
            case SDLK_LEFT: return run_back;
            case SDLK_RIGHT: return run_step;
            default: return 0;
        }
    }
    static bool press_or_close_waiting() {
        SDL_Event waiting[64];
        const int presses = SDL_PeepEvents(waiting, 64, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN);
        for (int i = 0; i < presses; ++i)
            if (waiting[i].button.button != SDL_BUTTON_MIDDLE) return true;
        // Enter presses, as it does wherever a press is asked for.
        const int keys = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
        if (keys > 0) {
            std::vector<SDL_Event> queued(static_cast<std::size_t>(keys));
            const int got = SDL_PeepEvents(queued.data(), keys, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
            for (int i = 0; i < got; ++i) {
                const SDL_Keycode sym = queued[static_cast<std::size_t>(i)].key.keysym.sym;
                if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return true;
            }
        }
        // Closing the one window queues a quit as well.
        return x11::window_destroyed() || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }

    // What happens to the window (uncovered, restored, resized, hidden, F11)
    // is noted the moment SDL takes it from the display, whatever the program
    // is doing, a build-up included, and acted on at the next frame or look
    // at the queue: outside SDL's own event handling, and within a frame.
    static int note_window_state(void* self, SDL_Event* e) {
        auto& w = *static_cast<SdlWindow*>(self);
        if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_F11 && !e->key.repeat)
            w.full_screen_asked_ = !w.full_screen_asked_;
        if (e->type != SDL_WINDOWEVENT) return 1;
        switch (e->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: w.pixels_lost(); break;
            case SDL_WINDOWEVENT_HIDDEN: w.hidden_ = true; break;
            default: break;
        }
        w.window_changed_ = true;
        return 1;
    }

    void act_on_window_state() {
        if (full_screen_asked_) {
            full_screen_asked_ = false;
            toggle_full_screen();
        }
        if (hidden_) {
            hidden_ = false;
            check_window_exists();
        }
        if (window_changed_) {
            window_changed_ = false;
            fit_frame();
        }
    }

    // A window manager frames the window a moment after it is up, and only
    // then are its title bar and borders known: the whole frame must fit in
    // the desktop's usable area too, so the window shrinks once to fit it.
    // Once only, so that a size the user gives it later stays.
    void fit_frame() {
        Borders frame;
        if (framed_ || SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
            return;
        if (frame == Borders{}) return;
        framed_ = true;
        const int side = fitting_size(wanted_side_, frame);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (side < std::max(w, h)) SDL_SetWindowSize(window_, across(side), down(side));
    }

    // The window's width and height for a longer side of `side`, the page's
    // aspect kept.
    int across(int side) const { return side * width_ / std::max(width_, height_); }
    int down(int side) const { return side * height_ / std::max(width_, height_); }

    // F11: full screen at the desktop's size, the picture scaled with its
    // aspect kept, and back. No typed character comes of it. The window
    // manager gives full screen; where none runs (a kiosk), the window covers
    // the screen itself and gets its place and size back after.
    void toggle_full_screen() {
        pixels_lost();
        if (!window_manager_runs()) {
            cover_screen(!covering_);
            return;
        }
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Our X display and window, when the window is on X11.
    bool x11_window(Display*& display, ::Window& window) const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!x11_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return false;
        display = info.info.x11.display;
        window = info.info.x11.window;
        return true;
    }

    bool window_manager_runs() const {
        Display* display = nullptr;
        ::Window window = 0;
        return !x11_window(display, window) || x11::window_manager_runs(display);
    }

    void cover_screen(bool cover) {
        if (cover) {
            SDL_GetWindowPosition(window_, &uncovered_.x, &uncovered_.y);
            SDL_GetWindowSize(window_, &uncovered_.w, &uncovered_.h);
            SDL_Rect screen{0, 0, 0, 0};
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        } else {
            SDL_SetWindowPosition(window_, uncovered_.x, uncovered_.y);
            SDL_SetWindowSize(window_, uncovered_.w, uncovered_.h);
        }
        covering_ = cover;
    }

    // The icon for docks, task bars and window lists, at the sizes they
    // show (X11's _NET_WM_ICON; on Wayland the desktop entry's is used).
    void give_icon() {
        icon_given_ = true;
        Display* display = nullptr;
        ::Window window = 0;
        if (x11_window(display, window)) x11::give_icon(display, window);
    }

    // Installed once the window is up, over whatever SDL set meanwhile.
    void watch_display() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window_, &info)) return;
        if (info.subsystem == SDL_SYSWM_X11) {
            x11::watch(info.info.x11.window);
        } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
            wayland_ = info.info.wl.display;
        }
    }

    // SDL reports a Wayland compositor that has gone as a quit: it is the
    // display lost, not the user closing the window.
    void check_wayland_display() const {
        if (wayland_ && wl_display_get_error(wayland_) != 0) x11::display_lost();
    }

    // A window destroyed from outside is first unmapped: asking the server
    // about it then raises BadWindow, which the error handler takes for a close.
    void check_window_exists() {
        Display* display = nullptr;
        ::Window window = 0;
        if (x11_window(display, window)) x11::ask_about(display, window);
    }

    // Maps window coordinates to the drawing area; false outside it (the
    // bands around a resized picture, or the pointer dragged out of the
    // window while a button is held). SDL gives them in the window's units:
    // device pixels on X11, the compositor's units on Wayland.
    bool to_area(int wx, int wy, int& x, int& y) const {
        return to_page(wx * pixels_per_unit_, wy * pixels_per_unit_, x, y);
    }

    static int fitting_size(int wanted, const Borders& frame) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        return fitting_side(wanted, usable.w, usable.h, frame);
    }

    // Pixels are composed straight into a surface of four bytes a pixel with
    // channels of 8 bits; into any other (a 16-bit desktop, 10-bit channels)
    // they are composed as 0x00RRGGBB beside it and converted.
    static bool composed_straight(const SDL_PixelFormat& f) {
        return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
    }
    void to_surface(const Rect& r) const {
        const std::uint32_t* from = staged_pixels().data() + static_cast<std::size_t>(r.y0) * surface_->w + r.x0;
        auto* to = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(r.y0) * surface_->pitch +
                   r.x0 * surface_->format->BytesPerPixel;
        SDL_ConvertPixels(r.x1 - r.x0 + 1, r.y1 - r.y0 + 1, SDL_PIXELFORMAT_RGB888, from, surface_->w * 4,
                          surface_->format->format, to, surface_->pitch);
    }

    // A display whose pixel format SDL's window surface does not take (10-bit
    // channels, say) is drawn with Xlib.
    bool use_x_image(std::string& error) {
        Display* display = nullptr;
        ::Window window = 0;
        if (!x11_window(display, window)) {
            error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
            return false;
        }
        return x_image_.open(display, window, error);
    }

    // The staged pixels are w x h from now on: the image or texture that
    // takes them is made anew at that size.
    void make_room(PixelSize size) {
        const int w = size.width, h = size.height;
        if (x_image_.on()) {
            x_image_.resize(w, h);
        } else {
            if (renderer_.texture) SDL_DestroyTexture(renderer_.texture);
            renderer_.texture =
                SDL_CreateTexture(renderer_.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        }
        staged_width_ = w;
    }

    // On Wayland the window has no surface of its own pixels: SDL's is the
    // size of the window in the compositor's units and would be scaled up on
    // a scaled output. The picture goes into a texture of the output's
    // device pixels instead, drawn whole at each frame.
    struct RendererPath {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
    };

    void show_rendered(const Rect& written) {
        const RendererPath& r = renderer_;
        if (!r.texture) return;
        const SDL_Rect area{written.x0, written.y0, written.x1 - written.x0 + 1, written.y1 - written.y0 + 1};
        SDL_UpdateTexture(r.texture, &area,
                          staged_pixels().data() + static_cast<std::size_t>(written.y0) * staged_width_ + written.x0,
                          staged_width_ * 4);
        SDL_RenderCopy(r.renderer, r.texture, nullptr, nullptr);
        SDL_RenderPresent(r.renderer);
    }

    void translate(const SDL_Event& e, std::vector<Event>& events) {
        Event out{};
        switch (e.type) {
            case SDL_QUIT:
                check_wayland_display();
                out.kind = Event::Kind::close;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event != SDL_WINDOWEVENT_CLOSE) return;  // noted as it came (note_window_state)
                out.kind = Event::Kind::close;
                break;
            case SDL_MOUSEMOTION:
                out.kind = Event::Kind::pointer_move;
                if (!to_area(e.motion.x, e.motion.y, out.x, out.y)) return;
                out.held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
                break;
            case SDL_MOUSEBUTTONDOWN:
                out.kind = Event::Kind::press;
                if (!to_area(e.button.x, e.button.y, out.x, out.y)) return;
                out.button = e.button.button == SDL_BUTTON_LEFT    ? Button::left
                             : e.button.button == SDL_BUTTON_RIGHT ? Button::right
                                                                   : Button::middle;
                break;
            case SDL_MOUSEWHEEL: {
                // A notch away from the user magnifies by two around the pointer.
                const int turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                if (turn == 0 || !to_area(mx, my, out.x, out.y)) return;
                out.kind = Event::Kind::zoom;
                out.key = turn > 0 ? 2000 : 500;
                break;
            }
            case SDL_TEXTINPUT: typed_keys(e.text.text, events); return;
            case SDL_KEYDOWN: {
                const bool shifted = e.key.keysym.mod & KMOD_SHIFT;
                switch (e.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: out.key = 13; break;
                    case SDLK_BACKSPACE: out.key = 8; break;
                    case SDLK_TAB: out.key = e.key.keysym.mod & KMOD_SHIFT ? key_back_tab : 9; break;
                    case SDLK_LEFT: out.key = shifted ? key_far_left : key_left; break;
                    case SDLK_RIGHT: out.key = shifted ? key_far_right : key_right; break;
                    case SDLK_UP: out.key = shifted ? key_far_up : key_up; break;
                    case SDLK_DOWN: out.key = shifted ? key_far_down : key_down; break;
                    case SDLK_ESCAPE: out.key = 27; break;
                    case SDLK_s:
                        if (!(e.key.keysym.mod & KMOD_CTRL) || e.key.repeat) return;
                        out.key = key_save;
                        break;
                    case SDLK_c:
                        if (!(e.key.keysym.mod & KMOD_CTRL) || e.key.repeat) return;
                        out.key = key_copy;
                        break;
                    case SDLK_v:
                        if (!(e.key.keysym.mod & KMOD_CTRL)) return;
                        out.key = key_paste;
                        break;
                    case SDLK_z:
                        if (!(e.key.keysym.mod & KMOD_CTRL)) return;
                        out.key = shifted ? key_redo : key_undo;
                        break;
                    default: return;
                }
                out.kind = Event::Kind::key;
                break;
            }
            default: return;
        }
        events.push_back(out);
    }

    const char* title_;
    std::uint64_t note_until_ms_ = 0;  // when a note in the title goes, or 0
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;       // the window surface of this frame
    SDL_Surface* last_surface_ = nullptr;  // and of the last
    bool staged_frame_ = false;            // this frame is composed beside the window, then converted
    int width_ = 0, height_ = 0;
    int wanted_side_ = 0;  // the window's longer side as asked for, in window units
    bool framed_ = false;  // the window manager's frame is known and fitted
    bool x11_ = false;
    wl_display* wayland_ = nullptr;
    x11::ImagePath x_image_;
    RendererPath renderer_;
    int staged_width_ = 0;     // of the staged pixels on the Xlib and renderer paths
    int pixels_per_unit_ = 1;  // device pixels per unit of the window's size
    // Noted by note_window_state, acted on by act_on_window_state.
    bool full_screen_asked_ = false, hidden_ = false, window_changed_ = false;
    bool icon_given_ = false;
    bool covering_ = false;  // covering the screen itself, no window manager running
    SDL_Rect uncovered_{0, 0, 0, 0};
};

}  // namespace

std::unique_ptr<Backend> make_window(const char* title) { return std::make_unique<SdlWindow>(title); }

}  // namespace gfx
