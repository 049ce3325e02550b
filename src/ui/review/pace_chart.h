#pragma once

#include "rules/feedback/pace.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

namespace ixo {

// The pace of one section drawn: the words in the box against the section's clock, with the time limit marked,
// the first word, the fastest minutes, the pauses and the revision at the end. Drawn with QPainter in logical
// pixels, so that it is sharp at every display scale.
class PaceChart final : public QWidget
{
    Q_OBJECT

public:
    PaceChart(const PaceRecord &record, const PaceSummary &summary, int languageOffset, QWidget *parent = nullptr);

    // The seconds the horizontal axis spans: the time limit, or the seconds used when longer (an unlimited
    // section), in whole minutes.
    std::int32_t spanSeconds() const { return m_spanSeconds; }
    // The most words the vertical axis shows.
    std::int32_t topWords() const { return m_topWords; }
    // Where the plot lies in the widget, and where a point of the clock and the count lies in it.
    QRectF plotArea() const;
    QPointF at(std::int32_t second, std::int32_t words) const;

    QSize sizeHint() const override { return {640, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A key of the legend: the colour and the kind of its swatch, and what it stands for.
    struct Key
    {
        QColor colour;
        QString text;
        enum Kind { Dot, Band, Line } kind;
    };
    QList<Key> keys() const;
    // Where each key of the legend stands (the top left of its swatch and text).
    QList<QPointF> keyPlaces() const;

    QList<PacePoint> m_points;
    PaceSummary m_summary;
    int m_languageOffset;
    std::int32_t m_spanSeconds = 60;
    std::int32_t m_topWords = 10;
};

} // namespace ixo
