#pragma once

#include <QFont>

class QWidget;

namespace ixo {

enum class TitleButtons { CloseOnly, Minimize };

// How every dialog and tool window begins: named `name`, deleted when closed, with a fixed single border (a
// client area of `widthTwips` by `heightTwips` that the candidate cannot resize, no maximize button, a minimize
// button only when asked for) and the dialog font.
void SetUpFixedWindow(QWidget *window, const QString &name, int widthTwips, int heightTwips, TitleButtons buttons);

// Keeps a window of fixed size at its size, whatever the window system does to it:
// - moved by the candidate to a screen of another scale, the window is handed over by X11 at the size in device
//   pixels it had, which on that screen is another size in logical pixels: it is drawn for the new scale but cut
//   to half (or grown by half); the window takes its own size again;
// - asked to be maximized (Qt's Wayland decoration draws a maximize button on every window, a fixed one too, and
//   the compositor then pins the window to a corner of the screen), it stays as it was.
// Called by SetUpFixedWindow; the main window and the test screens call it themselves.
void KeepFixedSize(QWidget *window);

// Gives a fixed window a new client size (a window that grows by a line).
void SetClientSize(QWidget *window, int widthTwips, int heightTwips);

// The captions' font of the dialogs and tool windows: the sans-serif face at 11 pixels, which fits their
// captions into the fixed places of their controls.
QFont DialogFont();

// Makes a label's or an option's caption fit its fixed width: the font shrinks a pixel at a time, down to
// 9 pixels, while the caption is wider than the control.
void FitCaption(QWidget *control);

// The part of a screen a window is centred on: the area left free by the desktop's panels, or the whole screen
// (the test screens, which cover it at 640 by 480).
enum class ScreenArea { Available, Whole };

// Where a thing of `size` stands in the centre of `room`: half the room left over on each side, the odd pixel
// to the right and below.
QPoint CentredIn(const QRect &room, const QSize &size);

// Moves a top-level window to the centre of the screen it is on.
void CentreOnScreen(QWidget *window, ScreenArea area = ScreenArea::Available);

} // namespace ixo
