#pragma once

namespace ixo {

// Full Screen: how the test screens fill the screen, and the display mode to go back to. The mode is held in one
// place, the test state's SavedWidth, SavedHeight and SavedRefreshRate; the display system beneath
// (platform/display_mode.h) only switches.

// How the test screens fill the screen with Full Screen on.
enum class FullScreenWay {
    Unavailable,     // the display switches modes but has no 640 by 480 mode: the test runs in the current mode
    DisplaySwitched, // the display is at 640 by 480
    Backdrop,        // the display mode cannot change (Wayland, or a refused switch): the test screens stand on
                     // a black backdrop that covers the whole screen
};

// START with Full Screen: records the mode to go back to in the test state (SavedWidth, SavedHeight,
// SavedRefreshRate) and switches the display to 640 by 480, or, where the mode cannot change, puts the test
// screens on the backdrop. While an earlier switch has not been undone, the mode it recorded stays the one to
// go back to, so that it is never 640 by 480 itself.
FullScreenWay EnterFullScreen();

// Whether the test screens stand on the backdrop now: from EnterFullScreen until RestoreSavedDisplayMode.
bool TestScreensOnBackdrop();

// Whether the display is at 640 by 480 by our doing: from a switch by EnterFullScreen until the mode is
// restored.
bool DisplayIsSwitched();

// Back to no full screen without touching the display (program start; tests).
void ResetFullScreen();

// When FullScreen is on, switches back to the mode recorded by EnterFullScreen, or ends the backdrop. Called on
// every way into the Test Review.
void RestoreSavedDisplayMode();

// The restore for the ways out of the program: while switched, goes back to the recorded mode.
void RestoreDisplayIfSwitched();

// Called once at start, after the application object exists: restores the recorded mode on every way out of the
// program while switched: quitting the event loop (which closing the last window does), exit(), and SIGINT,
// SIGTERM and SIGHUP. After the restore a signal still ends the program as it would have without us, so the exit
// status is the usual one.
void InstallDisplayRestoreOnExit();

} // namespace ixo
