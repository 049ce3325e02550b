#pragma once

namespace ixo {

// Tells the window system which program this is, once the application object exists: its name and version, the
// desktop entry its windows belong to (a Wayland compositor matches them by this id, an X11 desktop by the
// window class "Ixoran") and the icon of every window. The icon's pictures are compiled into the program, so a
// program folder copied anywhere shows it with nothing beside it.
void SetUpProgramIdentity();

// Brings the program's windows in front, for a second start of the program: every window shown, and in front of
// them the one the candidate works in (an open message box or dialog, else the test screen, else the Test Review,
// else the main window), which takes the keyboard.
void BringWindowsToFront();

} // namespace ixo
