#pragma once

#include <QList>
#include <QSize>

#include <memory>

namespace ixo {

// One mode the display offers.
struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0; // hertz; 0 when not reported

    friend bool operator==(const DisplayMode &, const DisplayMode &) = default;
};

// The operations the full-screen switch needs from the display system.
class DisplayBackend
{
public:
    virtual ~DisplayBackend() = default;
    virtual DisplayMode currentMode() = 0;                            // size and refresh rate (0 when not reported)
    virtual QList<DisplayMode> modes() = 0;                           // the modes offered, in the system's order
    virtual bool setMode(int width, int height, int refreshRate) = 0; // refreshRate 0: any rate
    // The size of the whole screen as the display system reports it now. After a switch it is the mode's size
    // only when the switch was made whole: Xwayland 22 takes a client's mode on the output but refuses to fit the
    // screen to it, and its screen keeps the size of the desktop.
    virtual QSize screenSize() = 0;
    // Whether the display system offers mode switching at all: not on Wayland, which has no such interface,
    // nor on an X server without RandR 1.2.
    virtual bool switchesModes() { return true; }
};

// The backend in use, chosen on first use: XRandR when the windows live on an X server that has it; else one
// that switches no modes (Wayland, or the offscreen platform of the tests).
DisplayBackend &CurrentDisplayBackend();
// Test seam: use `backend` instead (nullptr: choose again on next use).
void SetDisplayBackendForTesting(std::unique_ptr<DisplayBackend> backend);

// What the full-screen switch picks from the modes offered.
struct FullScreenChoice
{
    bool found = false;  // some 640 by 480 mode is offered
    int refreshRate = 0; // the rate to ask for; 0: let the system pick
};

// Scans `offered` in order. A 640 by 480 mode at `currentRate` is taken at once (the scan stops there);
// otherwise the highest offered 640 by 480 rate that is at least 60 and below `currentRate`; else 0.
// Rates are compared as 16-bit values, as they are stored in the test state.
FullScreenChoice ChooseFullScreenMode(int currentRate, const QList<DisplayMode> &offered);

// What the switch to full screen came to.
enum class FullScreenOutcome {
    Switched,     // the display is at 640 by 480, the whole screen with it
    NoVgaMode,    // the display switches modes but offers no 640 by 480 mode
    CannotSwitch, // the display system switches no modes (Wayland), refused the switch (any X server whose RandR
                  // call fails), or made it only half way (XWayland lists 640 by 480 and its output takes the
                  // mode, but its screen stays at the desktop's size); a half switch has been undone
};

// The mode the display is in now (all zero where the display system switches no modes).
DisplayMode CurrentDisplayMode();

// Switches the display to a 640 by 480 mode, picked from the modes offered by ChooseFullScreenMode for the
// refresh rate of `restoreTo`, the mode to go back to. The switch counts only when the whole screen is 640 by 480
// afterwards: a switch made half way is undone, back to `restoreTo`. The caller keeps that mode; nothing here
// remembers it.
FullScreenOutcome SwitchToFullScreen(const DisplayMode &restoreTo);

// Switches the display to width x height at refreshRate (0: the system picks the rate). Returns whether the
// display switched, the whole screen with it. The switch lasts only while the X session does; nothing is written
// to any configuration.
bool SetDisplayMode(int width, int height, int refreshRate);

} // namespace ixo
