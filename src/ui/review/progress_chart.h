#pragma once

#include "rules/progress.h"

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

namespace ixo {

// One measure over the kept tests drawn: a point for each test at the moment it ended, joined in date order,
// over the dates chosen, with the count of the tests drawn and of those left out for want of the measure under
// it. Drawn with QPainter in logical pixels, so that it is sharp at every display scale.
class ProgressChart final : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressChart(QWidget *parent = nullptr);

    // What to draw: the series, the measure's name for its axis and the least top of that axis, the line of counts
    // under the chart, and the text shown when there is no point. The dates span [from, until) when given, else the
    // points' own dates.
    void setSeries(const ProgressSeries &series, const QString &measureName, double leastTop, const QString &counts,
                   const QString &emptyText, const std::optional<QDateTime> &from,
                   const std::optional<QDateTime> &until);

    const ProgressSeries &series() const { return m_series; }
    // The line of counts under the chart, as drawn.
    QString countsText() const { return m_counts; }
    // The dates the horizontal axis spans, and the top of the vertical one (its bottom is 0).
    QDateTime firstMoment() const { return m_first; }
    QDateTime lastMoment() const { return m_last; }
    double topValue() const { return m_top; }
    // Where the plot lies in the widget, and where a point lies in it.
    QRectF plotArea() const;
    QPointF at(const QDateTime &moment, double value) const;

    QSize sizeHint() const override { return {640, 320}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The room a date of the horizontal axis takes.
    int dateWidth() const;

    ProgressSeries m_series;
    QString m_measureName;
    QString m_counts;
    QString m_emptyText;
    QDateTime m_first;
    QDateTime m_last;
    double m_top = 1;
    double m_step = 1;
};

} // namespace ixo
