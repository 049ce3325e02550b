#pragma once

#include "app/road.h"
#include "app/test_review.h"
#include "ui/test/faces.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace ixo {

class DialogPanel;
class ImageButton;

// The edges of a one-pixel outline of a shape of `size` logical pixels at `inWindow` in its window, at the device
// pixel ratio `ratio`, in device pixels from the shape's own top left corner: each edge covers whole device pixels
// that lie inside the shape (at least one, and as many as make one logical pixel, rounded), so that no edge falls
// between pixels at a scale such as 1.25 or 1.5. A shape too small for four edges is filled whole.
QList<QRectF> OutlineEdges(QPoint inWindow, QSize size, qreal ratio);

// A filled and/or outlined rectangle (the screens' shapes and panels).
class Shape final : public QWidget
{
    Q_OBJECT

public:
    // An invalid colour leaves the fill or the outline out.
    Shape(QWidget *parent, const QString &name, const QColor &fill, const QColor &outline = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_outline;
};

// The frame shared by every screen of the practice test: a borderless 640 by 480 window captioned "IXO",
// the light grey `Picture1` that holds everything, and helpers that lay out the title strip, labels,
// toolbar buttons and dialog panels at positions given in twips.
class TestScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TestScreen(const QString &name);

    QWidget *picture1() const { return m_picture1; }

    // Hands over to the next screen: shows it (its load runs at once), then closes and deletes this one.
    void handOver(Screen next);
    // Ends the test and leaves it for the Test Review (FinishTest, which also puts the display back from Full
    // Screen); the backdrop goes first. `open` is the section this screen was writing, when it ends there.
    void handOverToReview(const std::optional<OpenSection> &open = std::nullopt);

protected:
    // The dark title strip at the top (or elsewhere for the dark bars).
    Shape *addStrip(QWidget *parent, const QString &name, int left, int top, int width, int height);
    // A white bold label on the strip colour.
    QLabel *addStripLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                          int height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A topic: black plain text on white, wrapped, in the dialog font; `twips` is its place.
    QLabel *addTopicLabel(QWidget *parent, const QString &name, const QRect &twips);
    // A black bold label on white.
    QLabel *addTextLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                         int height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    ImageButton *addButton(QWidget *parent, const QString &name, Face upFace, Face pressedFace, int left, int top,
                           Face greyFace = Face::None);
    Shape *addRect(QWidget *parent, const QString &name, const QColor &fill, const QColor &outline, int left, int top,
                   int width, int height);
    // A picture with a face and no action (a picture button that is never connected).
    ImageButton *addPicture(QWidget *parent, const QString &name, Face face, int left, int top,
                            Face greyFace = Face::None);
    // The three texts of the Quit Test dialog, in their block `Lab_2` of the panel.
    QWidget *addQuitTestTexts(DialogPanel *panel);

private:
    QWidget *m_picture1;
};

// The test's confirmation dialog: a white panel laid over the screen's content, with the title strip picture,
// a caption picture naming the dialog, shadow strips, two outlines, and the message labels and wide buttons
// that the screen adds to it. Hidden until needed.
class DialogPanel final : public QWidget
{
    Q_OBJECT

public:
    // `left`, `top`, `width`, `height` in twips within the screen. `withCaption` false leaves `title_cap` out.
    DialogPanel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                bool withCaption = true);

    ImageButton *titleBack() const { return m_titleBack; }
    ImageButton *titleCap() const { return m_titleCap; }

private:
    ImageButton *m_titleBack;
    ImageButton *m_titleCap = nullptr;
};

// The places of the wide buttons in a dialog panel's row, in twips.
inline constexpr int DialogButtonTop = 5445;
inline constexpr int DialogButtonLeft = 1425;
inline constexpr int DialogButtonMiddle = 3375;
inline constexpr int DialogButtonRight = 5325;

} // namespace ixo
