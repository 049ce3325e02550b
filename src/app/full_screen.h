#pragma once

namespace ixo {

// START with Full Screen: switches the display to 640 by 480 and records the mode to go back to in the test
// state (SavedWidth, SavedHeight, SavedRefreshRate). Returns whether a 640 by 480 mode exists.
bool EnterFullScreen();

// When FullScreen is on, switches back to the mode recorded by EnterFullScreen. Called on every way into the
// Test Review.
void RestoreSavedDisplayMode();

} // namespace ixo
