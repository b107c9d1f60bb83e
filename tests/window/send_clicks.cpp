// Floods a window with clicks: for SECONDS, RATE clicks a second, each a
// pointer move to (X, Y) or one pixel beside it and a press and release of
// the left button there, sent straight to the window.
// Usage: send_clicks WINDOW_ID RATE SECONDS X Y
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: send_clicks WINDOW_ID RATE SECONDS X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "send_clicks: no display\n");
        return 1;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const double rate = std::atof(argv[2]), seconds = std::atof(argv[3]);
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]);
    const long clicks = static_cast<long>(rate * seconds);
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < clicks; ++i) {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.window = target;
        event.xmotion.root = DefaultRootWindow(display);
        event.xmotion.x = x + static_cast<int>(i % 2);
        event.xmotion.y = y;
        event.xmotion.same_screen = True;
        XSendEvent(display, target, False, PointerMotionMask, &event);
        for (const int type : {ButtonPress, ButtonRelease}) {
            event = XEvent{};
            event.xbutton.type = type;
            event.xbutton.window = target;
            event.xbutton.root = DefaultRootWindow(display);
            event.xbutton.x = x + static_cast<int>(i % 2);
            event.xbutton.y = y;
            event.xbutton.button = Button1;
            event.xbutton.same_screen = True;
            if (type == ButtonRelease) event.xbutton.state = Button1Mask;
            XSendEvent(display, target, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        }
        if (i % 16 == 15) {
            XFlush(display);
            std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(i + 1) / rate));
        }
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
