/*
 * Builds the modal About box: a white fixed window whose title line shows the build's version,
 * with a drawn logo, a greeting and a release-date caption from the text table, the release date
 * reformatted, and the homepage address shortened to fit. The constructor creates and places every
 * label in twips and routes the mouse events of all six labels through the dialog. It then runs
 * Form_Load for the texts in the current language and centres the box. A left-button release on
 * the box itself or on the title, logo or greeting ends in Form_Click, which closes it; the other
 * three labels swallow their clicks.
 */
#include "ui/main/about.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "app/version.h"
#include "data/text_table.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/picture.h"

#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ixo {

namespace {

const QColor TitleBlue{0, 128, 255};
const QColor TextGrey{128, 128, 128};
const QColor SilverGrey{192, 192, 192};
const QColor AddressBlue{0, 0, 255};

// Creates a plain-text label with the given alignment and text colour at a rectangle given in
// twips; a left edge of 240 twips becomes (240 + 7) / 15 = 16 pixels.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QColor &colour, Qt::Alignment alignment,
                  int left, int top, int width, int height)
{
    QLabel *label = look::PlainLabel(parent, QLatin1String(name), text);
    label->setAlignment(alignment);
    look::SetTextColour(label, colour);
    look::Place(label, left, top, width, height);
    return label;
}

} // namespace

about::about(QWidget *parent) : QDialog(parent)
{
    SetUpFixedWindow(this, QStringLiteral("about"), 4875, 1785, TitleButtons::CloseOnly);
    setModal(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look::White);
    setPalette(palette);
    setAutoFillBackground(true);

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    // The version and the day it came out, from the build (app/version.h).
    m_label1 = makeLabel(this, "Label1", QStringLiteral("Ixoran %1").arg(QLatin1String(AboutVersion)), TitleBlue,
                         Qt::AlignHCenter | Qt::AlignTop, 240, 165, 4575, 495);
    QFont titleFont = look::SansFont(true);
    titleFont.setPixelSize(16); // 12 points on a 96 dpi screen
    m_label1->setFont(titleFont);

    // The picture label calls DrawLogo to make its picture; its 1500 by 900 twips place is 100 by
    // 60 pixels, the logo's own size.
    m_image1 = new PictureLabel(this, QStringLiteral("Image1"), &about::DrawLogo);
    look::Place(m_image1, 240, 600, 1500, 900);

    m_label3 = makeLabel(this, "Label3", QString(), SilverGrey, left, 1800, 720, 2895, 375);
    m_label4 = makeLabel(this, "Label4", QString(), TextGrey, Qt::AlignRight | Qt::AlignTop, 2400, 1440, 1335, 255);
    // The build's ISO date is shown with dots and no leading zeros in month or day; a string that
    // does not parse gives an invalid date and so an empty label.
    const QString date =
        QDate::fromString(QLatin1String(AboutVersionDate), Qt::ISODate).toString(QStringLiteral("yyyy.M.d"));
    m_label5 = makeLabel(this, "Label5", date, TextGrey, left, 3840, 1440, 855, 255);

    // The address as plain text, shortened in the middle when the label cannot hold it.
    const QString address = HomepageAddress();
    m_label6 = makeLabel(this, "Label6", QString(), AddressBlue, left, 240, 1440, 2175, 255);
    // Elided only after the label is placed, so it is measured against the placed width of 145
    // pixels (2175 twips); the tooltip keeps the whole address.
    m_label6->setText(QFontMetrics(m_label6->font()).elidedText(address, Qt::ElideMiddle, m_label6->width()));
    m_label6->setToolTip(address);

    // Each label is filtered here, because labels pass their unhandled mouse events on to the box,
    // whose left-button release would close it.
    for (QLabel *label : {m_label1, m_image1, m_label3, m_label4, m_label5, m_label6})
        label->installEventFilter(this);

    Form_Load();
    CentreOnScreen(this);
}

void about::Form_Load()
{
    setWindowTitle(LoadText(TextId::AboutTitle));
    m_label3->setText(LoadText(TextId::Greeting));
    m_label4->setText(LoadText(TextId::ReleaseDateLabel));
    FitCaption(m_label3);
    FitCaption(m_label4);
}

void about::Form_Click()
{
    close();
}

// A click is a press and a release of the left button on the same control.
bool about::eventFilter(QObject *watched, QEvent *event)
{
    // Only the title, the logo and the greeting close the box; the release-date caption, the date
    // and the address are watched only so that their clicks stop here.
    const bool closes = watched == m_label1 || watched == m_image1 || watched == m_label3;
    const bool isLabel = closes || watched == m_label4 || watched == m_label5 || watched == m_label6;
    if (!isLabel)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true; // the date and address labels take their clicks without closing the box
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        // Closes only for the left button released still inside the label, so a press dragged off
        // the label and let go elsewhere does nothing.
        if (closes && mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
            Form_Click();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void about::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void about::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Form_Click();
}

QPixmap about::DrawLogo(qreal ratio)
{
    QImage logo = PictureCanvas(QSize(100, 60), ratio);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);

    // A clock face in grey with blue hands at ten to two.
    const QPointF centre(26, 30);
    // The face is centred at (26, 30) with radius 22, so it spans x 4 to 48 and y 8 to 52 of the
    // 100 by 60 canvas.
    const qreal radius = 22;
    p.setPen(QPen(QColor(150, 150, 150), 3));
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(110, 110, 110), 2, Qt::SolidLine, Qt::RoundCap));
    for (int hour = 0; hour < 12; ++hour) {
        const qreal angle = qDegreesToRadians(hour * 30.0);
        // Sine and minus cosine put 0 degrees straight up and turn clockwise, since y grows
        // downward; ticks at the 12, 3, 6 and 9 positions run from radius 15 to 20, the others
        // from 18 to 20.
        const QPointF direction(qSin(angle), -qCos(angle));
        const qreal inner = hour % 3 == 0 ? radius - 7 : radius - 4;
        p.drawLine(centre + direction * inner, centre + direction * (radius - 2));
    }
    p.setPen(QPen(TitleBlue, 3, Qt::SolidLine, Qt::RoundCap));
    // The short, thick hand is 11 long at 60 degrees left of straight up; the long, thin one below
    // it is 16 long at 60 degrees right.
    p.drawLine(centre, centre + QPointF(qSin(qDegreesToRadians(-60.0)), -qCos(qDegreesToRadians(-60.0))) * 11);
    p.setPen(QPen(TitleBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(qSin(qDegreesToRadians(60.0)), -qCos(qDegreesToRadians(60.0))) * 16);
    p.setBrush(TitleBlue);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, 2.5, 2.5);

    // The letters, blue with a grey shadow, and a grey rule beneath them.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(22);
    QPainterPath letters;
    letters.addText(0, 0, font, QStringLiteral("IXO"));
    const QRectF bounds = letters.boundingRect();
    // Centres the letters in the band from x 52 to 98, 46 wide; subtracting bounds.left aligns the
    // ink rather than the path's origin, so letters 40 wide with a left edge of 1 get x = 52 + 3 -
    // 1 = 54.
    const qreal x = 52 + (46 - bounds.width()) / 2 - bounds.left();
    const qreal y = 38;
    // The pen is still NoPen from the hub, so both paths are only filled; the grey shadow, 1.5
    // down and right, is drawn first so the blue covers it.
    p.setBrush(QColor(200, 200, 200));
    p.drawPath(letters.translated(x + 1.5, y + 1.5));
    p.setBrush(TitleBlue);
    p.drawPath(letters.translated(x, y));
    p.setPen(QPen(QColor(150, 150, 150), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(54, 46), QPointF(96, 46));
    p.end();
    return QPixmap::fromImage(logo);
}

} // namespace ixo
