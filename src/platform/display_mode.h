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
// Test seam: use `backend` instead (nullptr: choose again on next use). The display counts as not switched.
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

// START with Full Screen: picks a 640 by 480 mode with ChooseFullScreenMode and switches to it; the switch counts
// only when the whole screen is 640 by 480 afterwards, and a switch made half way is undone. `restoreTo`
// receives the mode to go back to: the current mode, or, while an earlier switch has not been undone, the mode
// recorded by that switch, so that the mode to go back to is never 640 by 480 itself. After a switch, the ways
// out of the program go back to that mode (InstallDisplayRestoreOnExit).
FullScreenOutcome SwitchToFullScreen(DisplayMode &restoreTo);

// Back from full screen: switches the display to `mode` (the mode SwitchToFullScreen gave) and counts it as
// no longer switched.
void SwitchBackFromFullScreen(const DisplayMode &mode);

// Switches the display to width x height at refreshRate (0: the system picks the rate). Returns whether the
// display switched, the whole screen with it. The switch lasts only while the X session does; nothing is written
// to any configuration.
bool SetDisplayMode(int width, int height, int refreshRate);

// Whether the display is at 640 by 480 by our doing: set by a successful SwitchToFullScreen, cleared by
// SwitchBackFromFullScreen and RestoreDisplayIfSwitched.
bool DisplayIsSwitched();

// The restore for the ways out of the program: while switched, goes back to the mode recorded by the switch.
void RestoreDisplayIfSwitched();

// Called once at start, after the application object exists: restores the recorded mode on every way out
// of the program while switched: quitting the event loop (which closing the last window does), exit(), and
// SIGINT, SIGTERM and SIGHUP. After the restore a signal still ends the program as it would have without
// us, so the exit status is the usual one.
void InstallDisplayRestoreOnExit();

} // namespace ixo
