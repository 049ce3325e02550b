#pragma once

#include <QPixmap>
#include <QSize>

namespace ixo {

// The pictures of the test screens: button faces (up, pressed, greyed), the dialog captions and title strip,
// the directions hint and the More Directions box. The numbers are those of the catalogue.
enum class Face : int {
    None = 0, // no picture: a button that shows its text
    CutUp = 101,
    CutDown = 102,
    PasteUp = 103,
    PasteDown = 104,
    UndoUp = 105,
    UndoDown = 106,
    QuitUp = 107,
    QuitDown = 108,
    ExitUp = 109,
    ExitDown = 110,
    TimeUp = 111,
    TimeDown = 112,
    Help = 113,
    HelpGrey = 114,
    QuitGrey = 115,
    ExitGrey = 116,
    TimeGrey = 117,
    ReturnUp = 118,
    ReturnDown = 119,
    ExitSectionUp = 120,
    ExitSectionDown = 121,
    QuitTestUp = 122,
    QuitTestDown = 123,
    ProceedUp = 124,
    ProceedDown = 125,
    ReturnToDirectionsUp = 126,
    ReturnToDirectionsDown = 127,
    DismissUp = 128,
    DismissDown = 129,
    CaptionExitSection = 130,
    CaptionQuitTest = 131,
    CaptionTimeExpired = 132,
    CaptionSectionEnd = 133,
    DirectionsHint = 134,
    MoreDirectionsBox = 135,
    DialogTitleStrip = 136,
    WordCountUp = 137,
    WordCountDown = 138,
};

// Each picture is drawn 24-bit, at the size of the catalogue in logical pixels, for the device pixel ratio `ratio`
// of the screen that shows it (see ui/picture.h), the first time it is loaded at that ratio, and kept for the rest
// of the run; a null picture and an invalid size for a face outside the catalogue.
QPixmap LoadFace(Face face, qreal ratio);
QSize FaceSize(Face face);

// The two shadow strips of window-like panels: 2 logical pixels thick in two shades, drawn for `ratio` (and kept).
QPixmap ShadowStripRight(int height, qreal ratio);
QPixmap ShadowStripBottom(int width, qreal ratio);

} // namespace ixo
