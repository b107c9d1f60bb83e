// Asks a window to close the way a desktop's close button does: a
// WM_DELETE_WINDOW message. Usage: close_window WINDOW_ID
#include "x_tool.h"

int main(int argc, char** argv) {
    Window window;
    Display* display = x_tool::open(argc, argv, 1, "close_window WINDOW_ID", window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
