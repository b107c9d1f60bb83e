// Floods a window with clicks: for SECONDS, RATE clicks a second, each a
// pointer move to (X, Y) or one pixel beside it and a press and release of
// the left button there, sent straight to the window.
// Usage: send_clicks WINDOW_ID RATE SECONDS X Y
#include <chrono>
#include <thread>

#include "x_tool.h"

int main(int argc, char** argv) {
    Window target;
    Display* display = x_tool::open(argc, argv, 5, "send_clicks WINDOW_ID RATE SECONDS X Y", target);
    const double rate = std::atof(argv[2]), seconds = std::atof(argv[3]);
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]);
    const long clicks = static_cast<long>(rate * seconds);
    const auto start = std::chrono::steady_clock::now();
    // Motion and button events are laid out alike up to their position.
    const auto send = [&](int type, long mask, long i) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = target;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.x = x + static_cast<int>(i % 2);
        event.xbutton.y = y;
        if (type == MotionNotify) {
            event.xmotion.same_screen = True;
        } else {
            event.xbutton.button = Button1;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.same_screen = True;
        }
        XSendEvent(display, target, False, mask, &event);
    };
    for (long i = 0; i < clicks; ++i) {
        send(MotionNotify, PointerMotionMask, i);
        send(ButtonPress, ButtonPressMask, i);
        send(ButtonRelease, ButtonReleaseMask, i);
        if (i % 16 == 15) {
            XFlush(display);
            std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(i + 1) / rate));
        }
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
