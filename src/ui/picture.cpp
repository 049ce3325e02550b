#include "ui/picture.h"

#include <QHash>
#include <QtMath>

namespace ixo {

namespace {

// A product of a size and a ratio that should be whole but lands a hair above it (10 * 1.1 is
// 11.000000000000002) is not rounded up to one pixel more.
int roundedUp(int logical, qreal ratio)
{
    return qCeil(logical * ratio - 1e-6);
}

} // namespace

QSize DevicePixels(QSize logical, qreal ratio)
{
    return QSize(roundedUp(logical.width(), ratio), roundedUp(logical.height(), ratio));
}

QImage PictureCanvas(QSize logical, qreal ratio)
{
    QImage image(DevicePixels(logical, ratio), QImage::Format_RGB888);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

bool DrawnFor(const QPixmap &picture, qreal ratio)
{
    return qFuzzyCompare(picture.devicePixelRatio(), ratio);
}

QPixmap KeptPicture(const QString &name, qreal ratio, const std::function<QPixmap(qreal ratio)> &draw)
{
    // Pictures are drawn and shown in the thread of the windows only.
    static QHash<QString, QPixmap> kept;
    const QString key = name + QLatin1Char('@') + QString::number(ratio, 'g', 6);
    auto found = kept.constFind(key);
    if (found == kept.constEnd())
        found = kept.insert(key, draw(ratio));
    return *found;
}

PictureLabel::PictureLabel(QWidget *parent, const QString &name, Draw draw) : QLabel(parent), m_draw(std::move(draw))
{
    setObjectName(name);
    setPixmap(m_draw(devicePixelRatioF()));
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    // The ratio is known for sure only now, when the label is painted on its screen.
    const qreal ratio = devicePixelRatioF();
    if (!DrawnFor(pixmap(), ratio))
        setPixmap(m_draw(ratio));
    QLabel::paintEvent(event);
}

} // namespace ixo
