#pragma once

#include <QtGlobal>

namespace ixo {

// Draws the pictures that the test screens show when they open (the faces of their buttons, the instruction lines,
// the directions, the panels' title strip and captions) for the device pixel ratio `ratio`, ahead of need: one
// picture at each turn of the event loop, so that the window asking for them stays responsive, and each kept for
// the run (see KeptPicture). A screen then opens without drawing any. The fonts of the screens are loaded first,
// and their letters drawn once, for the same reason. Pressed and greyed faces are left until a
// press or a panel first shows them. A picture already drawn costs nothing; calling again starts nothing new
// while a drawing ahead for the same ratio is under way.
void DrawTestPicturesAhead(qreal ratio);

} // namespace ixo
