// The desktop window's X11 side, what SDL does not do for it: the error
// handlers, the window manager's check, the icon for docks, the desktop's
// scale, and the Xlib image a display SDL's surface cannot take is drawn
// with.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

#include "gfx/page.h"

namespace gfx::x11 {

// Without its display the program cannot go on: it says so and fails.
[[noreturn]] void display_lost();

// Installs the handlers of X errors and of a lost connection: an error
// about `window` or its drawing surface means it was destroyed from outside
// (a force close), which window_destroyed then says; errors about any
// other window are not the program's.
void watch(::Window window);
bool window_destroyed();
// Asks the server about the window: a window destroyed from outside is
// first unmapped, and asking then raises the error the handler notes.
void ask_about(Display* display, ::Window window);

// Whether a window manager runs (_NET_SUPPORTING_WM_CHECK on the root).
bool window_manager_runs(Display* display);

// The icon at the sizes docks, task bars and window lists show
// (_NET_WM_ICON).
void give_icon(Display* display, ::Window window);

// The desktop's scale as X11 desktops set it (Xft.dpi, else GDK_SCALE).
double desktop_scale();

// A window drawn with Xlib: pixels composed as 0x00RRGGBB, converted to the
// visual's own channel masks and put on the window. A display without true
// colour (a colour map) cannot be drawn.
class ImagePath {
public:
    bool open(Display* display, ::Window window, std::string& error);
    bool on() const { return display_ != nullptr; }
    // The image is w x h from now on.
    void resize(int w, int h);
    // The rectangle r of `pixels`, `stride` pixels a row.
    void show(const std::uint32_t* pixels, int stride, const Rect& r) const;

private:
    Display* display_ = nullptr;
    ::Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
};

}  // namespace gfx::x11
