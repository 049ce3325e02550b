#include "ui/review/progress_chart.h"

#include "app/clock.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ixo {

namespace {

constexpr int LeftMargin = 56;
constexpr int RightMargin = 20;
constexpr int TopMargin = 12;

const QColor LineColour(0, 70, 160);
const QColor GridColour(220, 220, 220);

// A step of the axis of about a fifth of `span` from ... 0.1, 0.2, 0.5, 1, 2, 5, 10 ...
double niceStep(double span)
{
    const double rough = std::max(span, 1e-9) / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double f : {1.0, 2.0, 5.0}) {
        if (f * magnitude >= rough)
            return f * magnitude;
    }
    return 10 * magnitude;
}

QString figure(double value, double step)
{
    // As many decimals as the step needs, no more.
    const int decimals = step >= 1 ? 0 : std::min(3, int(std::ceil(-std::log10(step) - 1e-9)));
    return QString::number(value, 'f', decimals);
}

} // namespace

ProgressChart::ProgressChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressChart"));
    setMinimumSize(360, 220);
}

void ProgressChart::setSeries(const ProgressSeries &series, const QString &measureName, double leastTop,
                              const QString &counts, const QString &emptyText, const std::optional<QDateTime> &from,
                              const std::optional<QDateTime> &until)
{
    m_series = series;
    m_measureName = measureName;
    m_counts = counts;
    m_emptyText = emptyText;
    // The dates: those chosen, else from the first point's day to the last point's, a day at least.
    const QList<ProgressPoint> &points = m_series.points;
    m_first = from ? *from
                   : (points.isEmpty() ? CurrentDateTime().date().startOfDay()
                                       : points.constFirst().ended.toLocalTime().date().startOfDay());
    m_last = until ? *until
                   : (points.isEmpty() ? m_first.addDays(1)
                                       : points.constLast().ended.toLocalTime().date().addDays(1).startOfDay());
    if (m_last <= m_first)
        m_last = m_first.addDays(1);
    const double reach = std::max(m_series.highest, leastTop);
    m_step = niceStep(reach);
    m_top = std::max(std::ceil(reach / m_step - 1e-9) * m_step, m_step);
    update();
}

QRectF ProgressChart::plotArea() const
{
    // Room under the plot for a row of dates and the line of counts, and on the right for half a date.
    const QFontMetrics metrics(font());
    const qreal bottom = height() - 2 * metrics.height() - 12;
    const qreal right = std::max<qreal>(RightMargin, dateWidth() / 2.0);
    return QRectF(LeftMargin, TopMargin + metrics.height(), width() - LeftMargin - right,
                  bottom - TopMargin - metrics.height());
}

int ProgressChart::dateWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000-00-00")) + 16;
}

QPointF ProgressChart::at(const QDateTime &moment, double value) const
{
    const QRectF area = plotArea();
    const double span = double(m_first.msecsTo(m_last));
    const double x = area.left() + area.width() * double(m_first.msecsTo(moment)) / span;
    return {x, area.bottom() - area.height() * value / m_top};
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRectF area = plotArea();
    const QFontMetrics metrics(font());

    // The measure's name over its axis, and the counts under the dates.
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), 2, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, m_measureName);
    p.drawText(QRectF(area.left(), height() - metrics.height() - 4, area.width(), metrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, m_counts);

    // The values up the left.
    for (int i = 0; i * m_step <= m_top + m_step / 1000; ++i) {
        const double value = i * m_step;
        const qreal y = std::round(at(m_first, value).y());
        p.setPen(GridColour);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - metrics.height() / 2.0, LeftMargin - 6, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, figure(value, m_step));
    }

    // The days along the bottom: a mark at the start of every few days, as many as have room for their dates.
    const qint64 days = std::max<qint64>(1, m_first.date().daysTo(m_last.date()));
    const int dateWidth = this->dateWidth();
    const qint64 room = std::max<qint64>(1, qint64(area.width()) / dateWidth);
    const qint64 dayStep = (days + room - 1) / room;
    for (qint64 day = 0; day <= days; day += dayStep) {
        const QDateTime moment = m_first.date().addDays(day).startOfDay();
        const qreal x = std::round(at(moment, 0).x());
        if (x < area.left() - 0.5 || x > area.right() + 0.5)
            continue;
        p.setPen(GridColour);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(x - dateWidth / 2.0, area.bottom() + 2, dateWidth, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, moment.date().toString(Qt::ISODate));
    }
    p.setPen(Qt::black);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());

    if (m_series.points.isEmpty()) {
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
        return;
    }

    // The tests in date order, each a dot on the line.
    p.setRenderHint(QPainter::Antialiasing);
    const QList<ProgressPoint> &points = m_series.points;
    QPainterPath path(at(points.constFirst().ended, points.constFirst().value));
    for (const ProgressPoint &point : points)
        path.lineTo(at(point.ended, point.value));
    p.setPen(QPen(LineColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(LineColour);
    p.setPen(QPen(Qt::white, 1));
    for (const ProgressPoint &point : points)
        p.drawEllipse(at(point.ended, point.value), 4.5, 4.5);
}

} // namespace ixo
