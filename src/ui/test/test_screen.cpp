/*
 * Gives every test screen its common frame and the building blocks it lays out. TestScreen makes
 * the fixed borderless window with its grey Picture1, and its add helpers create labels, shapes
 * and picture buttons placed in twips through look::Place or Px. Shape paints an optional fill and
 * outline, and OutlineEdges lays each edge of the outline on whole device pixels. DialogPanel
 * assembles the white confirmation panel from its title strip, optional caption, shadow strips and
 * two outlines, and stays hidden until a screen shows it. handOver and handOverToReview end a
 * screen by opening what follows and then closing it.
 */
#include "ui/test/test_screen.h"

#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/picture.h"
#include "ui/screens.h"
#include "ui/test/backdrop.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"

#include <QPainter>
#include <QtMath>

namespace ixo {

using look::Place;
using look::Px;

Shape::Shape(QWidget *parent, const QString &name, const QColor &fill, const QColor &outline)
    : QWidget(parent), m_fill(fill), m_outline(outline)
{
    setObjectName(name);
}

QList<QRectF> OutlineEdges(QPoint inWindow, QSize size, qreal ratio)
{
    // The device pixels wholly inside the shape, the small tolerance absorbing the error of products such as
    // 10 * 1.1; the four edges are laid along their borders.
    constexpr qreal Tolerance = 1e-6;
    const QPointF origin = QPointF(inWindow) * ratio;
    // Worked case: a shape at (10, 10) of 20 by 20 at ratio 1.25 has its origin at 12.5; left and
    // top are 13, right and bottom are floor(37.5) = 37.
    const qreal left = qCeil(origin.x() - Tolerance), top = qCeil(origin.y() - Tolerance);
    const qreal right = qFloor(origin.x() + size.width() * ratio + Tolerance);
    const qreal bottom = qFloor(origin.y() + size.height() * ratio + Tolerance);
    // One logical pixel rounded, never less than one device pixel: ratio 1.25 gives 1, ratio 1.5
    // gives 2 and ratio 2 gives 2.
    const qreal thick = qMax(1, qRound(ratio));
    // Too small for two opposite edges (at ratio 2, a shape one logical pixel wide is 2 device
    // pixels against 4 needed): one rectangle covers every device pixel inside.
    if (right - left < 2 * thick || bottom - top < 2 * thick)
        return {QRectF(QPointF(left, top) - origin, QPointF(right, bottom) - origin)};
    const QList<QRectF> device{QRectF(left, top, right - left, thick),
                               QRectF(left, bottom - thick, right - left, thick),
                               QRectF(left, top, thick, bottom - top), QRectF(right - thick, top, thick, bottom - top)};
    QList<QRectF> edges;
    for (const QRectF &edge : device)
        edges.append(QRectF(edge.topLeft() - origin, edge.size()));
    return edges;
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_fill.isValid())
        p.fillRect(rect(), m_fill);
    if (!m_outline.isValid())
        return;
    // The outline in whole device pixels: drawn as a one-pixel pen at a display scale such as 1.25 or 1.5, an edge
    // falls between device pixels and the pixel it lands on may lie outside the part of the screen the shape owns,
    // and the edge vanishes.
    const qreal ratio = devicePixelRatioF();
    // After this scale one painter unit is one device pixel, the unit OutlineEdges returns; the
    // fill above was drawn before it, in logical pixels.
    p.scale(1 / ratio, 1 / ratio);
    // The position in the window, not in the parent, decides which device pixels the shape covers,
    // since its window is what is drawn on the screen.
    for (const QRectF &edge : OutlineEdges(mapTo(window(), QPoint(0, 0)), size(), ratio))
        p.fillRect(edge, m_outline);
}

TestScreen::TestScreen(const QString &name) : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(name);
    // close() in handOver and handOverToReview then deletes the screen, so no caller may keep a
    // pointer to it once it has handed over.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("IXO"));
    setFixedSize(640, 480);
    KeepFixedSize(this);
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture1 covers the whole fixed 640 by 480 area, so its grey is the screen's background and
    // every control is laid on it.
    m_picture1->setGeometry(0, 0, 640, 480);
    m_picture1->setAutoFillBackground(true);
    QPalette pal = m_picture1->palette();
    pal.setColor(QPalette::Window, look::Grey);
    m_picture1->setPalette(pal);
    CentreOnScreen(this, ScreenArea::Whole);
}

void TestScreen::handOver(Screen next)
{
    ShowScreen(next);
    close();
}

void TestScreen::handOverToReview(const std::optional<OpenSection> &open)
{
    // The finished test is taken before the backdrop is removed and the review shown; this screen
    // closes last.
    const FinishedTest finished = FinishTest(open);
    RemoveBackdrop();
    ShowTestReview(finished);
    close();
}

Shape *TestScreen::addStrip(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    // The strip colour as fill and an invalid colour as outline, so Shape draws no outline.
    return addRect(parent, name, look::Strip, {}, left, top, width, height);
}

namespace {

// A plain-text label in the screen font, in one colour.
QLabel *screenLabel(QWidget *parent, const QString &name, const QString &text, const QColor &colour, int left, int top,
                    int width, int height, Qt::Alignment align)
{
    QLabel *label = look::PlainLabel(parent, name, text);
    label->setFont(look::SystemFont());
    label->setAlignment(align);
    look::SetTextColour(label, colour);
    Place(label, left, top, width, height);
    return label;
}

} // namespace

QLabel *TestScreen::addStripLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                                  int width, int height, Qt::Alignment align)
{
    return screenLabel(parent, name, text, Qt::white, left, top, width, height, align);
}

QLabel *TestScreen::addTopicLabel(QWidget *parent, const QString &name, const QRect &twips)
{
    // Made with no text: the screen sets the topic later, as pro3's Form_Load does.
    QLabel *label = look::PlainLabel(parent, name);
    label->setFont(look::SansFont());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    look::SetTextColour(label, Qt::black);
    Place(label, twips);
    return label;
}

QLabel *TestScreen::addTextLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                                 int width, int height, Qt::Alignment align)
{
    QLabel *label = screenLabel(parent, name, text, Qt::black, left, top, width, height, align);
    // Text labels wrap; strip labels, made by the same helper, stay on one line.
    label->setWordWrap(true);
    return label;
}

ImageButton *TestScreen::addButton(QWidget *parent, const QString &name, Face upFace, Face pressedFace, int left,
                                   int top, Face greyFace)
{
    auto *button = new ImageButton(parent, name, upFace, pressedFace, greyFace);
    // Only moved: ImageButton sizes itself to its up face, or stays without a size when made
    // without faces.
    button->move(Px(left), Px(top));
    return button;
}

Shape *TestScreen::addRect(QWidget *parent, const QString &name, const QColor &fill, const QColor &outline, int left,
                           int top, int width, int height)
{
    auto *shape = new Shape(parent, name, fill, outline);
    Place(shape, left, top, width, height);
    return shape;
}

ImageButton *TestScreen::addPicture(QWidget *parent, const QString &name, Face face, int left, int top, Face greyFace)
{
    // No pressed face, so a press leaves the picture as it is.
    return addButton(parent, name, face, Face::None, left, top, greyFace);
}

QWidget *TestScreen::addQuitTestTexts(DialogPanel *panel)
{
    // The three labels are placed from the block's own corner, so moving Lab_2 moves them
    // together.
    auto *texts = new QWidget(panel);
    texts->setObjectName(QStringLiteral("Lab_2"));
    Place(texts, 1425, 1155, 6735, 3495);
    addTextLabel(texts, QStringLiteral("Label1"),
                 QStringLiteral("Once you quit the test, you CANNOT return to this testing session."), 0, 0, 6495, 375);
    addTextLabel(texts, QStringLiteral("Label2"),
                 QStringLiteral("Your scores for this testing session will be canceled and there will be no scores "
                                "for this test on your GRE record.  Once a score is canceled it cannot be "
                                "reinstated."),
                 0, 720, 6375, 855);
    addTextLabel(texts, QStringLiteral("Label3"),
                 QStringLiteral("You may take the General Test once per calendar month, up     to a maximum of five "
                                "times in a 12-month period, even if you cancel your scores.  If you test more than "
                                "once per month, or more than five times in a 12-month period, your new scores will "
                                "not be reported, your test fee will be forfeited, and you may be banned from "
                                "future testing."),
                 0, 1920, 6255, 1575);
    return texts;
}

DialogPanel::DialogPanel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                         bool withCaption)
    : QWidget(parent)
{
    setObjectName(name);
    Place(this, left, top, width, height);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_titleBack = new ImageButton(this, QStringLiteral("titleback"), Face::DialogTitleStrip);
    // The strip is 9270 twips wide whatever the panel's width, and so is the bottom shadow strip
    // below.
    m_titleBack->setGeometry(0, 0, Px(9270), Px(435));
    if (withCaption) {
        // The caption faces differ in size; each stands at the top left of the caption's place.
        m_titleCap = new ImageButton(this, QStringLiteral("title_cap"), Face::None);
        m_titleCap->move(Px(75), Px(165));
        // The fixed size holds when setFace later gives the caption a face, and each caption face,
        // whatever its size, is drawn from the top left corner.
        m_titleCap->setFixedSize(Px(1905), Px(165));
    }
    auto *right =
        new PictureLabel(this, QStringLiteral("Line_Right"), [](qreal ratio) { return ShadowStripRight(374, ratio); });
    // The strips are drawn for the ratio of the screen that shows them through the callbacks, and
    // are kept once drawn (see faces.h).
    right->setGeometry(Px(width - 30), Px(420), 2, Px(5610));
    auto *bottom = new PictureLabel(this, QStringLiteral("Line_Bottom"),
                                    [](qreal ratio) { return ShadowStripBottom(618, ratio); });
    bottom->setGeometry(0, Px(height - 30), Px(9270), 2);
    // Two outlines: the grey outer one offset 30 twips and the black inner one offset 60 twips
    // from the panel's left edge.
    auto *outer = new Shape(this, QStringLiteral("Shape8"), {}, QColor(192, 192, 192));
    Place(outer, 30, 360, 9210, 5655);
    auto *inner = new Shape(this, QStringLiteral("Shape7"), {}, Qt::black);
    Place(inner, 60, 360, 9150, 5040);
    // The title strip and its caption lie over the tops of the outlines.
    m_titleBack->raise();
    if (m_titleCap)
        m_titleCap->raise();
    // Hidden until the screen that owns the panel shows it.
    hide();
}

} // namespace ixo
