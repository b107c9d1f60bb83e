// Starts a drag-and-drop onto a window from a source window that no longer
// exists, as a drag from a program that has just quit does: an XdndEnter
// message naming a destroyed window, with more types than the message holds,
// so that the receiver asks the dead source for its type list.
// Usage: send_drop WINDOW_ID
#include "x_tool.h"

int main(int argc, char** argv) {
    Window target;
    Display* display = x_tool::open(argc, argv, 1, "send_drop WINDOW_ID", target);
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, source);
    XSync(display, False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "XdndEnter", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = 5L << 24 | 1;  // protocol version 5; the types are in XdndTypeList
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "text/uri-list", False));
    XSendEvent(display, target, False, NoEventMask, &event);
    event.xclient.message_type = XInternAtom(display, "XdndPosition", False);
    event.xclient.data.l[1] = 0;
    event.xclient.data.l[2] = 100 << 16 | 100;
    event.xclient.data.l[3] = CurrentTime;
    event.xclient.data.l[4] = static_cast<long>(XInternAtom(display, "XdndActionCopy", False));
    XSendEvent(display, target, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
