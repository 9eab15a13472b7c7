// An X client of the tests' own that drags a UTF-8 text onto the window under a root point by the
// XDND protocol, offering UTF8_STRING and text/plain as X programs do, and serves the text when
// the target asks for it. Run as: velin-xdnd-source X Y TEXT-IN-HEX RESULT-FILE; the result file
// gets "accepted A finished F" (1 or 0) once the drag is over.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Acts out the source side of a drag in one run. It first takes ownership of the drag selection,
// then finds the drop window under the point and sends it enter, position and finally drop or
// leave. Ownership has to come before the first message, because the target may ask for the text
// as soon as it hears of the drag. While the program waits for a status or finished message, the
// same loop answers those requests, so the target is not left waiting. The atoms are interned once
// and passed to the helpers.
struct Atoms {
    Atom aware, selection, enter, position, status, drop, finished, leave, actionCopy, typeList;
    Atom utf8, plain, targets;
};

// The list follows the order of the members in Atoms, so a new atom goes in the same place in
// both. False creates a name the server does not know yet, so a target started later gets the same
// atom.
Atoms InternAtoms(Display* display) {
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    return Atoms{atom("XdndAware"),    atom("XdndSelection"), atom("XdndEnter"),     atom("XdndPosition"),
                 atom("XdndStatus"),   atom("XdndDrop"),      atom("XdndFinished"),  atom("XdndLeave"),
                 atom("XdndActionCopy"), atom("XdndTypeList"), atom("UTF8_STRING"), atom("text/plain"),
                 atom("TARGETS")};
}

// Turns two digits at a time into one byte: "e38182" gives the three bytes E3 81 82. A pair that
// is not hex becomes a zero byte, since strtol finds no digits.
std::string FromHex(const char* hex) {
    std::string bytes;
    // Testing the first digit before the second keeps the read inside the string; "414" gives one
    // byte and drops the lone 4.
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        const char pair[3] = {hex[i], hex[i + 1], 0};
        bytes += static_cast<char>(std::strtol(pair, nullptr, 16));
    }
    return bytes;
}

// The XDND version a window announces, 0 when it takes no drops.
long AwareVersion(Display* display, Window window, Atom aware) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(display, window, aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1) {
        // Xlib hands over format 32 items as longs, also where a long has 64 bits, so the item is
        // read at the size of an Atom.
        version = static_cast<long>(*reinterpret_cast<Atom*>(data));
    }
    // Xlib may allocate the buffer even for a property without items, so it is freed whether or
    // not a version was read.
    if (data) XFree(data);
    return version;
}

// The outermost window under the root point that takes drops, as a drag source looks for it.
Window DropWindowAt(Display* display, const Atoms& atoms, int x, int y, long* version) {
    Window root = DefaultRootWindow(display), from = root, child = None;
    int cx, cy;
    // Each turn asks which child of the current window holds the point and goes one level down. A
    // window manager's frame without the property is passed through this way to the client window
    // inside it; None means there is nothing deeper.
    while (XTranslateCoordinates(display, root, from, x, y, &cx, &cy, &child) && child != None) {
        if ((*version = AwareVersion(display, child, atoms.aware)) > 0) return child;
        from = child;
    }
    return None;
}

void Send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the server delivers the event to the client that created the target
    // window.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Hands the text to a program that converts the drag's selection.
void Serve(Display* display, const Atoms& atoms, const XSelectionRequestEvent& request, const std::string& text) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // An old-style requestor may name no property; the target atom then serves as the property
    // name.
    reply.xselection.property = request.property ? request.property : request.target;
    if (request.target == atoms.targets) {
        const Atom offered[] = {atoms.targets, atoms.utf8, atoms.plain};
        XChangeProperty(display, request.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
    } else if (request.target == atoms.utf8 || request.target == atoms.plain) {
        // Format 8 makes the length a count of bytes, and the property takes the requested target
        // as its type.
        XChangeProperty(display, request.requestor, reply.xselection.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    } else {
        // None tells the requestor that the conversion was refused; no property is written.
        reply.xselection.property = None;
    }
    // The notification follows the property change, so the data is there when the requestor looks
    // for it.
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// Answers selection requests until a message of the type comes to the window or the bound passes.
bool WaitForMessage(Display* display, const Atoms& atoms, const std::string& text, Atom type, XEvent* message,
                    int seconds) {
    timeval until;
    gettimeofday(&until, nullptr);
    until.tv_sec += seconds;
    for (;;) {
        // Empties Xlib's own queue before sleeping: events already read from the socket would not
        // wake select.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) Serve(display, atoms, event.xselectionrequest, text);
            if (event.type == ClientMessage && event.xclient.message_type == type) {
                *message = event;
                return true;
            }
        }
        timeval now;
        gettimeofday(&now, nullptr);
        if (timercmp(&now, &until, >)) return false;
        fd_set read;
        FD_ZERO(&read);
        FD_SET(ConnectionNumber(display), &read);
        // At most 20 ms of sleep, so the time limit is noticed on a silent connection too. It is
        // set anew each turn because select may change it.
        timeval step{0, 20000};
        select(ConnectionNumber(display) + 1, &read, nullptr, nullptr, &step);
    }
}

}  // namespace

// Exits with 0 when the drop was both accepted and finished, 1 when not, 2 for a wrong argument
// count and 3 without a display; the last two leave no result file.
int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const std::string text = FromHex(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 3;
    const Atoms atoms = InternAtoms(display);
    // Stays unmapped; it exists to own the selection and to receive the target's messages.
    Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atoms.selection, source, CurrentTime);
    long version = 0;
    const Window target = DropWindowAt(display, atoms, x, y, &version);
    bool accepted = false, finished = false;
    if (target != None) {
        // Speaks the lower of the target's version and 5. Enter carries it in the top byte, 5 <<
        // 24 being 0x05000000, and the clear lowest bit says that the types fit in the message
        // itself.
        const long used = version < 5 ? version : 5;
        Send(display, target, atoms.enter, static_cast<long>(source), used << 24, static_cast<long>(atoms.utf8),
             static_cast<long>(atoms.plain), None);
        XEvent status;
        // A refusal or a silence leads to another position message, up to five, so a target that
        // never answers takes about 25 seconds.
        for (int attempt = 0; attempt < 5 && !accepted; ++attempt) {
            // The root point is packed with x in the high half: 100, 200 becomes 0x006400C8.
            Send(display, target, atoms.position, static_cast<long>(source), 0, (x << 16) | y, CurrentTime,
                 static_cast<long>(atoms.actionCopy));
            if (WaitForMessage(display, atoms, text, atoms.status, &status, 5)) accepted = status.xclient.data.l[1] & 1;
        }
        if (accepted) {
            Send(display, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
            XEvent done;
            // Before version 5 the finish message tells no outcome.
            finished = WaitForMessage(display, atoms, text, atoms.finished, &done, 10) &&
                       (used < 5 || (done.xclient.data.l[1] & 1));
        } else {
            // A target that was entered but did not accept is told that the drag is over.
            Send(display, target, atoms.leave, static_cast<long>(source), 0, 0, 0, 0);
        }
    }
    // Written without a target as well, as "accepted 0 finished 0".
    if (FILE* result = std::fopen(argv[4], "w")) {
        std::fprintf(result, "accepted %d finished %d\n", accepted ? 1 : 0, finished ? 1 : 0);
        std::fclose(result);
    }
    XCloseDisplay(display);
    return accepted && finished ? 0 : 1;
}
