/*
 * Handles what the program needs from Xlib directly: error handling, window properties and a
 * fallback way of drawing. Errors arrive through process-wide callbacks, so the handler only sets
 * a flag in this file's shared state, and callers learn of a lost window by polling it. ImagePath
 * has an order of calls: a successful open, then resize, then show, which converts pixels into the
 * client-side image and sends that rectangle to the window.
 */
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/icon.h"
#include "platform/sdl/desktop_rules.h"

namespace gfx::x11 {

namespace {

// The program's window: the one X resource whose loss ends the program. Set
// before the handler below is installed.
XID our_window = 0;
// Set by the handler below; the next look at the queue finds a close.
bool our_window_destroyed = false;

// Xlib ignores what the handler returns.
int on_x_error(Display*, XErrorEvent* error) {
    // A drawing request to a vanished window reports BadDrawable rather than BadWindow. Any other
    // error is swallowed, where Xlib's default handler would end the program.
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == our_window)
        our_window_destroyed = true;
    return 0;
}

// Needs no return value, since display_lost never returns.
int on_x_connection_lost(Display*) { display_lost(); }

// One channel of a true-colour visual: an 8-bit value scaled to its bits.
struct Channel {
    int shift = 0, bits = 0;
    // Mask 0xF800 gives shift 11 and bits 5; a zero mask gives 0 and 0, so of() yields 0 for 8-bit
    // values.
    explicit Channel(unsigned long mask) {
        for (; mask && !(mask & 1); mask >>= 1) ++shift;
        for (; mask & 1; mask >>= 1) ++bits;
    }
    unsigned long of(std::uint32_t value) const {
        // Wider channels repeat the top bits at the bottom, so full stays full: at 10 bits, 255
        // becomes 1020 | 3 = 1023. At 5 bits it becomes 31.
        const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) |
                                                     static_cast<unsigned long>(value) >> (16 - bits)
                                               : value >> (8 - bits);
        return scaled << shift;
    }
};

}  // namespace

void display_lost() {
    std::fputs("chaos-game: lost the connection to the display\n", stderr);
    // Skips atexit handlers and static destructors, which could otherwise use the dead connection.
    std::_Exit(1);
}

void watch(::Window window) {
    our_window = window;
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
    // A server gone while a request is being written would end the program
    // by SIGPIPE before the handler above could say so.
    std::signal(SIGPIPE, SIG_IGN);
}

bool window_destroyed() { return our_window_destroyed; }

void ask_about(Display* display, ::Window window) {
    XWindowAttributes attributes;
    // The result is unused: the call waits for the server's reply, so an error has reached the
    // handler by the time it returns.
    XGetWindowAttributes(display, window, &attributes);
}

bool window_manager_runs(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int got =
        XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                           0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data);
    if (data) XFree(data);
    // A missing property also returns Success, with no items, so both tests are needed.
    return got == Success && items > 0;
}

void give_icon(Display* display, ::Window window) {
    std::vector<unsigned long> icon;  // each size: width, height, then its pixels as 0xAARRGGBB
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.push_back(static_cast<unsigned long>(size));
        icon.push_back(static_cast<unsigned long>(size));
        for (const std::uint32_t argb : icon_pixels(size)) icon.push_back(argb);
    }
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, hence the
    // vector's element type.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    XFlush(display);
}

double desktop_scale() {
    Display* display = XOpenDisplay(nullptr);
    // The resource string belongs to the connection, so the scale is worked out before closing it.
    const double scale =
        gfx::desktop_scale(display ? XResourceManagerString(display) : nullptr, std::getenv("GDK_SCALE"));
    if (display) XCloseDisplay(display);
    return scale;
}

bool ImagePath::open(Display* display, ::Window window, std::string& error) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        error = "cannot draw in the window (its attributes cannot be read)";
        return false;
    }
    if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) {
        error = "cannot draw on this display: its " + std::to_string(attributes.depth) +
                "-bit colour uses a colour map; start the program on a display of true colour (15 bits or more)";
        return false;
    }
    // Set only once the checks pass, so on() stays false after a failed open.
    display_ = display;
    window_ = window;
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    gc_ = XCreateGC(display, window, 0, nullptr);
    return true;
}

void ImagePath::resize(int w, int h) {
    if (image_) XDestroyImage(image_);  // frees its pixels too
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    // XDestroyImage releases this with free, so it must come from the malloc family. Xlib worked
    // out bytes_per_line, padding included: 101 pixels of 16 bits take 204 bytes, not 202.
    image_->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image_->bytes_per_line), h));
}

// Both corners of r are inclusive and nothing is clipped, so r must lie within the size last given
// to resize.
void ImagePath::show(const std::uint32_t* pixels, int stride, const Rect& r) const {
    const Channel red(visual_->red_mask), green(visual_->green_mask), blue(visual_->blue_mask);
    for (int y = r.y0; y <= r.y1; ++y) {
        const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * stride;
        for (int px = r.x0; px <= r.x1; ++px) {
            const std::uint32_t rgb = from[px];
            // With 5-6-5 masks, 0xFF8000 becomes 0xF800 | 0x0400 = 0xFC00. XPutPixel takes care of
            // the image's pixel size and byte order.
            XPutPixel(image_, px, y, red.of(rgb >> 16 & 255) | green.of(rgb >> 8 & 255) | blue.of(rgb & 255));
        }
    }
    XPutImage(display_, window_, gc_, image_, r.x0, r.y0, r.x0, r.y0, static_cast<unsigned>(r.x1 - r.x0 + 1),
              static_cast<unsigned>(r.y1 - r.y0 + 1));
    XFlush(display_);
}

}  // namespace gfx::x11
