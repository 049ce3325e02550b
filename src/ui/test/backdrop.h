#pragma once

class QWidget;

namespace ixo {

// Full Screen where the display mode cannot change (Wayland, or a display system that refused the switch): the
// test screens stand on a black window that covers the whole screen, each in its centre at its own size, so that
// the candidate sees nothing else while the test runs. The backdrop appears with the first test screen and goes
// where the display mode would be switched back: before the Test Review, and on every way out of the program.

// Puts a test screen just built on the backdrop, showing the backdrop first when it is not shown yet, and shows
// the screen in its centre.
void ShowOnBackdrop(QWidget *screen);

// Hides the backdrop, with the screen on it, and deletes it once control is back in the event loop (the screen
// that calls this may still be running). Nothing happens without a backdrop.
void RemoveBackdrop();

// The backdrop shown now, or nullptr.
QWidget *CurrentBackdrop();

} // namespace ixo
