#pragma once

namespace ixo {

// How the test screens fill the screen with Full Screen on.
enum class FullScreenWay {
    Unavailable,     // the display switches modes but has no 640 by 480 mode: the test runs in the current mode
    DisplaySwitched, // the display is at 640 by 480
    Backdrop,        // the display mode cannot change (Wayland, or a refused switch): the test screens stand on
                     // a black backdrop that covers the whole screen
};

// START with Full Screen: switches the display to 640 by 480, or, where the mode cannot change, puts the test
// screens on the backdrop. Records the mode to go back to in the test state (SavedWidth, SavedHeight,
// SavedRefreshRate).
FullScreenWay EnterFullScreen();

// Whether the test screens stand on the backdrop now: from EnterFullScreen until RestoreSavedDisplayMode.
bool TestScreensOnBackdrop();

// Back to no full screen without touching the display (program start; tests).
void ResetFullScreen();

// When FullScreen is on, switches back to the mode recorded by EnterFullScreen, or ends the backdrop. Called on
// every way into the Test Review.
void RestoreSavedDisplayMode();

} // namespace ixo
