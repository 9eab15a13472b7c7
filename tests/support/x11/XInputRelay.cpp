// An X client of the tests' own that makes real input through the X server's XTEST extension,
// so that keys and clicks go where the X server sends them (the window with the X focus, the
// window under the pointer), as a user's do. Run as: velin-xinput PORT; it connects to the test
// on 127.0.0.1:PORT and answers each line once the X server has taken its input:
//   key CHORD   a key pressed and released with modifiers held ("ctrl+f", "Escape", "x")  -> ok
//   click X Y   the left button pressed and released at a root point                     -> ok
//   focus       the window with the X focus                                              -> "root" or "window"
//   focusname   the name of the top-level window holding the X focus (UTF-8)             -> "name:" NAME
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

KeySym ModifierSym(const std::string& name) {
    if (name == "ctrl") return XK_Control_L;
    if (name == "shift") return XK_Shift_L;
    if (name == "alt") return XK_Alt_L;
    return NoSymbol;
}

bool Key(Display* display, const std::string& chord) {
    std::vector<KeyCode> held;
    std::string rest = chord;
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
        const KeySym modifier = ModifierSym(rest.substr(0, plus));
        if (modifier == NoSymbol) return false;
        held.push_back(XKeysymToKeycode(display, modifier));
        rest = rest.substr(plus + 1);
    }
    const KeySym symbol = XStringToKeysym(rest.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (!code) return false;
    for (KeyCode modifier : held) XTestFakeKeyEvent(display, modifier, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(display, *it, False, 0);
    XSync(display, False);
    return true;
}

void Click(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
}

std::string Focus(Display* display) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const bool root = focus == None || focus == PointerRoot || focus == DefaultRootWindow(display);
    return root ? "root" : "window";
}

// The child of the root window that holds window (itself when it is one); None for the root.
Window TopLevelOf(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    while (window != None && window != PointerRoot && window != root) {
        Window rootOfTree = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &rootOfTree, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == root) return window;
        window = parent;
    }
    return None;
}

std::string FocusName(Display* display) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window top = TopLevelOf(display, focus);
    std::string name;
    if (top == None) return name;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, top, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

std::string Answer(Display* display, const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "key") {
        std::string chord;
        words >> chord;
        return Key(display, chord) ? "ok" : "unknown key";
    }
    if (verb == "click") {
        int x = 0, y = 0;
        if (!(words >> x >> y)) return "bad point";
        Click(display, x, y);
        return "ok";
    }
    if (verb == "focus") return Focus(display);
    if (verb == "focusname") return "name:" + FocusName(display);
    return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) return 3;
    const int link = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (link < 0 || connect(link, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 4;
    std::string pending;
    char buffer[256];
    for (ssize_t got; (got = read(link, buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string reply = Answer(display, pending.substr(0, end)) + "\n";
            pending.erase(0, end + 1);
            if (write(link, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) return 5;
        }
    }
    close(link);
    XCloseDisplay(display);
    return 0;
}
