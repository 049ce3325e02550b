// ixo_frame_probe: times what a candidate sees in a real X server, from an input to the frame that shows its
// result. It sends keys and clicks through XTEST and watches the screen through XDamage (damage on the root
// window covers every window on it); the moment of the input and the moment each damage event arrives are read
// on one clock (CLOCK_MONOTONIC), in this one process, so no start-up of a tool is counted.
//
// The result of an input is painted when its damage ends: the last damage event of the burst that follows the
// input, a burst being damage events less than QUIET milliseconds apart.
//
// Commands, one a line on standard input; each answer is one line on standard output:
//   windows TITLE          ids and places of the mapped top-level windows named TITLE:
//                          "windows N id x y w h ..."
//   settle                 waits until the screen has been still for QUIET ms: "settled"
//   move X Y               moves the pointer (no timing), then settles: "moved"
//   key KEYS               presses and releases a key or a chord (X keysym names joined by "+": F2, a,
//                          ctrl+End, alt+t; ctrl, alt and shift name the left ones); answers
//                          "frame MS EVENTS X Y W H": milliseconds from the press to the last damage of the
//                          burst, the number of damage events and the bounding box of their rectangles
//                          ("frame none" when nothing was damaged within the limit)
//   click X Y              moves the pointer there and presses the left button, waits for the pressed look to be
//                          painted, then releases it and times from the release (the action runs on the
//                          release): answers as key
//   close ID               asks the window ID to close, as a window manager would, then settles: "closed"
//   rss PID                the resident memory of process PID in KiB: "rss KIB"
//   quit
//
// Usage: ixo_frame_probe [QUIET_MS]   (DISPLAY names the server; QUIET_MS 60 unless given)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <time.h>

namespace {

constexpr double LimitMs = 5000; // an input whose burst has not ended by then counts as failed

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Box
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x2, y2 exclusive
    bool empty() const { return x2 <= x1 || y2 <= y1; }
    void add(int x, int y, int w, int h)
    {
        if (empty()) {
            *this = {x, y, x + w, y + h};
            return;
        }
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x + w);
        y2 = std::max(y2, y + h);
    }
};

class Probe
{
public:
    Probe(Display *display, double quietMs) : m_display(display), m_quietMs(quietMs)
    {
        m_root = DefaultRootWindow(display);
        int error = 0;
        if (!XDamageQueryExtension(display, &m_damageEvent, &error))
            fail("the X server has no DAMAGE extension");
        int fixesEvent = 0;
        if (!XFixesQueryExtension(display, &fixesEvent, &error))
            fail("the X server has no XFIXES extension");
        int major = 0, minor = 0;
        if (!XTestQueryExtension(display, &fixesEvent, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        m_damage = XDamageCreate(display, m_root, XDamageReportRawRectangles);
        XSync(display, False);
    }

    // Waits until no damage arrived for the quiet time.
    void settle()
    {
        Box box;
        int events = 0;
        double last = 0;
        waitBurst(nowMs(), &box, &events, &last, true);
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XFlush(m_display);
        settle();
    }

    // Presses the keys of a chord in order ("ctrl+End": Control_L, then End) and releases them in reverse.
    std::string key(const std::string &chord)
    {
        std::vector<KeyCode> codes;
        std::istringstream names(chord);
        for (std::string name; std::getline(names, name, '+');) {
            if (name == "ctrl")
                name = "Control_L";
            else if (name == "alt")
                name = "Alt_L";
            else if (name == "shift")
                name = "Shift_L";
            const KeySym sym = XStringToKeysym(name.c_str());
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
            if (!code)
                return "error unknown key " + name;
            codes.push_back(code);
        }
        settle();
        const double start = nowMs();
        for (KeyCode code : codes)
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
        XFlush(m_display);
        return frame(start);
    }

    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void close(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
        settle();
    }

    std::string click(int x, int y)
    {
        moveTo(x, y);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        settle(); // the pressed look
        const double start = nowMs();
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        return frame(start);
    }

    std::string windows(const std::string &title)
    {
        std::ostringstream out;
        int found = 0;
        std::ostringstream list;
        Window rootReturn = 0, parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes attributes{};
                if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                    continue;
                char *name = nullptr;
                if (!XFetchName(m_display, children[i], &name) || !name)
                    continue;
                const bool same = title == name;
                XFree(name);
                if (!same)
                    continue;
                ++found;
                list << ' ' << children[i] << ' ' << attributes.x << ' ' << attributes.y << ' ' << attributes.width
                     << ' ' << attributes.height;
            }
            if (children)
                XFree(children);
        }
        out << "windows " << found << list.str();
        return out.str();
    }

private:
    [[noreturn]] static void fail(const char *why)
    {
        std::fprintf(stderr, "ixo_frame_probe: %s\n", why);
        std::exit(2);
    }

    std::string frame(double start)
    {
        Box box;
        int events = 0;
        double last = 0;
        if (!waitBurst(start, &box, &events, &last, false))
            return "frame none";
        char line[160];
        std::snprintf(line, sizeof line, "frame %.3f %d %d %d %d %d", last - start, events, box.x1, box.y1,
                      box.x2 - box.x1, box.y2 - box.y1);
        return line;
    }

    // Reads damage until none arrived for the quiet time after the last one (or, with `anyStill`, after `start`
    // when none comes at all). Returns whether damage arrived.
    bool waitBurst(double start, Box *box, int *events, double *last, bool anyStill)
    {
        const double limit = start + LimitMs;
        double lastSeen = start;
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type != m_damageEvent + XDamageNotify)
                    continue;
                const auto *damage = reinterpret_cast<const XDamageNotifyEvent *>(&event);
                box->add(damage->area.x, damage->area.y, damage->area.width, damage->area.height);
                ++*events;
                lastSeen = nowMs();
                if (m_trace)
                    std::fprintf(stderr, "damage %+.3f ms %d,%d %dx%d\n", lastSeen - start, damage->area.x,
                                 damage->area.y, damage->area.width, damage->area.height);
                *last = lastSeen;
            }
            const double now = nowMs();
            if (*events == 0 && !anyStill && now > limit)
                return false;
            if ((*events > 0 || anyStill) && now - lastSeen >= m_quietMs)
                return *events > 0;
            if (now > limit + LimitMs)
                return *events > 0;
            const double wait = (*events > 0 || anyStill) ? lastSeen + m_quietMs - now : limit - now;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, std::max(1, int(wait + 0.999)));
        }
    }

    Display *m_display;
    double m_quietMs;
    bool m_trace = std::getenv("IXO_PROBE_TRACE") != nullptr;
    Window m_root = 0;
    Damage m_damage = 0;
    int m_damageEvent = 0;
};

// Windows come and go while the probe looks at them (a screen closes as the next one opens): a request about a
// window that is gone fails, and the probe goes on (Xlib's own handler would end the process).
int ignoreVanishedWindows(Display *, XErrorEvent *error)
{
    if (error->error_code != BadWindow && error->error_code != BadDrawable && error->error_code != BadMatch)
        std::fprintf(stderr, "ixo_frame_probe: X error %d of request %d\n", error->error_code, error->request_code);
    return 0;
}

long residentKiB(const std::string &pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    const double quiet = argc > 1 ? std::atof(argv[1]) : 60.0;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "ixo_frame_probe: cannot open the display %s\n", std::getenv("DISPLAY"));
        return 2;
    }
    XSetErrorHandler(ignoreVanishedWindows);
    Probe probe(display, quiet > 0 ? quiet : 60.0);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string answer;
        if (command == "windows") {
            std::string title;
            std::getline(in >> std::ws, title);
            answer = probe.windows(title);
        } else if (command == "settle") {
            probe.settle();
            answer = "settled";
        } else if (command == "move") {
            int x = 0, y = 0;
            in >> x >> y;
            probe.moveTo(x, y);
            answer = "moved";
        } else if (command == "key") {
            std::string name;
            in >> name;
            answer = probe.key(name);
        } else if (command == "click") {
            int x = 0, y = 0;
            in >> x >> y;
            answer = probe.click(x, y);
        } else if (command == "close") {
            unsigned long window = 0;
            in >> window;
            probe.close(Window(window));
            answer = "closed";
        } else if (command == "rss") {
            std::string pid;
            in >> pid;
            answer = "rss " + std::to_string(residentKiB(pid));
        } else if (command == "quit") {
            break;
        } else {
            answer = "error unknown command " + command;
        }
        std::cout << answer << std::endl;
    }
    XCloseDisplay(display);
    return 0;
}
