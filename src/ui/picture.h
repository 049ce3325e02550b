#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSize>

#include <functional>

namespace ixo {

// The program's pictures are drawn for the device pixel ratio of the screen that shows them (1, 1.25, 1.5, 2,
// 3...): painted in logical pixels on a canvas of the logical size times the ratio, so that their lines and
// letters are as sharp as the text of the widgets beside them. Positions and sizes stay in logical pixels.
// A widget that keeps a picture compares the picture's ratio with its own when it paints, and draws the
// picture again when they differ: its window moved to a screen of another scale, or the scale changed.

// The device pixels of a picture of `logical` pixels at `ratio`, rounded up so that the picture covers its place.
QSize DevicePixels(QSize logical, qreal ratio);

// A white 24-bit canvas for a picture of `logical` pixels at `ratio`: a painter on it draws in logical pixels.
QImage PictureCanvas(QSize logical, qreal ratio);

// Whether `picture` was drawn for `ratio`.
bool DrawnFor(const QPixmap &picture, qreal ratio);

// The program's pictures never change while it runs: each is drawn the first time it is needed at a ratio, by
// `draw`, and kept for the rest of the run, so that every later screen shows it without drawing it again. `name`
// names the picture and everything its drawing depends on but the ratio.
QPixmap KeptPicture(const QString &name, qreal ratio, const std::function<QPixmap(qreal ratio)> &draw);

// A label that shows a picture drawn for its own device pixel ratio, and draws it again when it is painted at
// another ratio.
class PictureLabel final : public QLabel
{
    Q_OBJECT

public:
    using Draw = std::function<QPixmap(qreal ratio)>;

    PictureLabel(QWidget *parent, const QString &name, Draw draw);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Draw m_draw;
};

} // namespace ixo
