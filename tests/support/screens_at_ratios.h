#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>

class QScreen;
class QWidget;

namespace ixo::testing {

// The device pixel ratios of the offscreen screens that UseScreensAtRatios() sets up.
inline const QList<qreal> ScreenRatios{1.0, 1.5, 2.0, 3.0};
// A screen at a scale that is no multiple of a half, set up as well, for what must hold at every scale.
inline const QList<qreal> QuarterScreenRatios{1.25};

// To be called from a test class's static initMain(), before the application is made: gives the offscreen
// platform, side by side, a primary screen at ratio 1 (as the platform's own) and a screen for each other ratio
// of ScreenRatios and QuarterScreenRatios. Other platforms are left alone.
void UseScreensAtRatios();

// The screen at `ratio`, or null when there is none.
QScreen *ScreenAtRatio(qreal ratio);

// Moves the top-level `window` to the screen at `ratio`, shows it there and waits until it is exposed, as when
// the candidate drags a window to another monitor. False when there is no such screen.
bool ShowAtRatio(QWidget *window, qreal ratio);

// Whether `widget`, painted now, shows `picture` at its top left corner pixel for pixel, at the ratio the
// picture was drawn for.
bool ShowsPicture(QWidget *widget, const QPixmap &picture);

// How many 2 by 2 cells of `image` (drawn at ratio 2) hold two pixels that differ by more than half the range of
// a colour channel. A picture drawn at ratio 1 and blown up to twice its size has none: each cell of a
// nearest-pixel blow-up is one colour, and the pixels of a cell of a bilinear one are averages of the same few
// pixels of the picture, too alike to differ by so much. A picture drawn at ratio 2 has them wherever a sharp
// edge of a letter or a line runs through the middle of a cell.
int SharpStepsInsideCells(const QImage &image);

} // namespace ixo::testing
