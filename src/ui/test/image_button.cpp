#include "ui/test/image_button.h"

#include "ui/test/faces.h"

#include <QMouseEvent>
#include <QPainter>

namespace ixo {

ImageButton::ImageButton(QWidget *parent, const QString &name, Face upFace, Face pressedFace, Face greyFace)
    : QAbstractButton(parent), m_up(upFace), m_pressed(pressedFace), m_grey(greyFace)
{
    setObjectName(name);
    // Like the pictures they imitate, the buttons take no keyboard focus: Space or Enter typed into the essay
    // box must never press one.
    setFocusPolicy(Qt::NoFocus);
    if (m_up != Face::None)
        resize(FaceSize(m_up).expandedTo(QSize(0, 0)));
}

void ImageButton::setFace(Face face)
{
    if (face == m_up)
        return;
    m_up = face;
    resize(FaceSize(face).expandedTo(QSize(0, 0)));
    update();
}

Face ImageButton::face() const
{
    if (!isEnabled())
        return m_greyed && m_grey != Face::None ? m_grey : m_up;
    if ((isDown() || m_heldByOthers) && m_pressed != Face::None)
        return m_pressed;
    return m_up;
}

void ImageButton::setGreyed(bool greyed)
{
    m_greyed = greyed;
    setEnabled(!greyed);
    update();
}

void ImageButton::setTextAlignment(Qt::Alignment alignment)
{
    m_textAlignment = alignment;
    update();
}

QSize ImageButton::sizeHint() const
{
    return m_up == Face::None ? QSize() : FaceSize(m_up);
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_up == Face::None) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), int(m_textAlignment), text());
        return;
    }
    // Drawn for the ratio of the screen it is painted on, once in the run.
    p.drawPixmap(0, 0, LoadFace(face(), devicePixelRatioF()));
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    // Another mouse button shows the pressed face and runs nothing.
    m_heldByOthers |= event->button();
    event->accept();
    update();
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    m_heldByOthers &= ~event->button();
    event->accept();
    update();
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The platform delivers the second press of a double-click as this event; QWidget would turn it into a
    // second press, and so into a second click that could run the action of whatever the first click
    // showed in the button's place (Proceed on the next panel). It does nothing.
    event->accept();
}

void ImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            m_greyed = false; // enabled again: greyed no longer
        else
            m_heldByOthers = {};
    }
    QAbstractButton::changeEvent(event);
}

} // namespace ixo
