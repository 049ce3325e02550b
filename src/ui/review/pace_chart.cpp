/*
 * Draws one section's word count against its clock as a QWidget. The constructor fixes both axis
 * ranges from the pace series and the summary. at() maps a (second, words) pair into plotArea(),
 * which sits above a legend whose rows keyPlaces() lays out from keys(). Both are recomputed from
 * the current font and size on each call, so the layout follows resizes without stored geometry.
 * paintEvent draws the bands, then the grid and figures, the limit, the line, the first-word dot,
 * and finally the legend.
 */
#include "ui/review/pace_chart.h"

#include "rules/feedback/feedback_texts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ixo {

namespace {

constexpr int LeftMargin = 48;
constexpr int RightMargin = 16;
constexpr int TopMargin = 12;
constexpr int SwatchWidth = 16; // a key's swatch with the space after it
constexpr int KeyGap = 18;      // between two keys of the legend

const QColor LineColour(0, 70, 160);
const QColor LimitColour(190, 30, 30);
const QColor FastestColour(120, 200, 120, 110);
const QColor PauseColour(240, 170, 60, 110);
const QColor RevisionColour(150, 120, 210, 110);
const QColor GridColour(220, 220, 220);

// A step of the axis of about a fifth of `span` from 1, 2, 5, 10, 20, 50 ...
std::int32_t niceStep(std::int32_t span)
{
    std::int32_t step = 1;
    for (;;) {
        for (const std::int32_t f : {1, 2, 5}) {
            // Takes the first of 1, 2, 5 times the current power of ten whose five steps cover
            // span. For example, span 37 fails 5, 10 and 25, then returns 10 because 50 ≥ 37. A
            // span of 0 or less returns 1 at once.
            if (step * f * 5 >= span)
                return step * f;
        }
        step *= 10;
    }
}

} // namespace

QList<PaceChart::Key> PaceChart::keys() const
{
    // keyPlaces and paintEvent both call this and pair keys with places by index, so the order
    // here is the order of the legend.
    return {
        {LineColour, MeasureName(Measure::FirstWord, m_languageOffset), Key::Dot},
        {FastestColour, MeasureName(Measure::FastestMinutes, m_languageOffset), Key::Band},
        {PauseColour, MeasureName(Measure::Pauses, m_languageOffset), Key::Band},
        {RevisionColour, MeasureName(Measure::RevisionAtEnd, m_languageOffset), Key::Band},
        {LimitColour, FeedbackLabelText(FeedbackLabel::ChartTimeLimit, m_languageOffset), Key::Line},
    };
}

QList<QPointF> PaceChart::keyPlaces() const
{
    // Row by row under the minutes, each key where it fits, a new row where it does not.
    const QFontMetrics metrics(font());
    const qreal rowHeight = metrics.height() + 4;
    const qreal right = width() - RightMargin;
    QList<QPointF> places;
    qreal x = LeftMargin, row = 0;
    for (const Key &key : keys()) {
        const qreal keyWidth = SwatchWidth + metrics.horizontalAdvance(key.text);
        // Wrapping only when x has moved past the row's start keeps a key wider than the widget on
        // its own row instead of pushing it to an empty one.
        if (x > LeftMargin && x + keyWidth > right) {
            x = LeftMargin;
            ++row;
        }
        places.append(QPointF(x, row * rowHeight));
        x += keyWidth + KeyGap;
    }
    // From the top of the legend to the bottom of the widget.
    const qreal legendTop = height() - (row + 1) * rowHeight - 2;
    for (QPointF &place : places)
        place.ry() += legendTop;
    return places;
}

PaceChart::PaceChart(const PaceRecord &record, const PaceSummary &summary, int languageOffset, QWidget *parent)
    : QWidget(parent), m_points(PaceSeries(record)), m_summary(summary), m_languageOffset(languageOffset)
{
    setObjectName(QStringLiteral("paceChart"));
    setMinimumSize(360, 220);
    const std::int32_t limit = summary.limitMinutes > 0 ? std::int32_t(summary.limitMinutes) * 60 : 0;
    const std::int32_t used = m_points.back().second;
    // The seconds used are rounded up to a whole minute (125 becomes 180), and the larger of that
    // and the limit wins. Sixty seconds is the floor, so at() never divides by zero.
    m_spanSeconds = std::max({limit, (used + 59) / 60 * 60, 60});
    std::int32_t most = 0;
    for (const PacePoint &p : m_points)
        most = std::max(most, p.words);
    // The top is rounded up to a whole step, with at least 10 words. For most = 37 the step is 10
    // and the top is 40. For most = 3 the step is niceStep(10) = 2, giving 4, which is raised to
    // 10.
    const std::int32_t step = niceStep(std::max(most, 10));
    m_topWords = std::max((most + step - 1) / step * step, 10);
}

QRectF PaceChart::plotArea() const
{
    // Above the legend, with a row for the minutes under the axis.
    const QFontMetrics metrics(font());
    // The first key always stands in the legend's top row, so its y is the legend's top.
    const qreal legendTop = keyPlaces().constFirst().y();
    // Room is left under the axis for one row of minute figures plus 8 pixels.
    const qreal bottom = legendTop - metrics.height() - 8;
    return QRectF(LeftMargin, TopMargin, width() - LeftMargin - RightMargin, bottom - TopMargin);
}

QPointF PaceChart::at(std::int32_t second, std::int32_t words) const
{
    const QRectF area = plotArea();
    // y grows downward in the widget, so words are measured up from the area's bottom.
    return {area.left() + area.width() * second / m_spanSeconds, area.bottom() - area.height() * words / m_topWords};
}

void PaceChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRectF area = plotArea();
    const QFontMetrics metrics(font());

    // The stretches first, under everything: the fastest minutes, the pauses, the revision at the end.
    auto band = [&](std::int32_t from, std::int32_t to, const QColor &colour) {
        // Each band spans the full plot height between two clock seconds.
        p.fillRect(QRectF(QPointF(at(from, 0).x(), area.top()), QPointF(at(to, 0).x(), area.bottom())), colour);
    };
    // The last fastest minute is clipped at secondsUsed, so a partial final minute ends where the
    // test ended.
    for (const std::int32_t minute : m_summary.fastestMinutes)
        band(minute * 60, std::min((minute + 1) * 60, m_summary.secondsUsed), FastestColour);
    for (const PacePause &pause : m_summary.pauses)
        band(pause.from, pause.from + pause.seconds, PauseColour);
    if (m_summary.revisionSeconds > 0)
        band(m_summary.secondsUsed - m_summary.revisionSeconds, m_summary.secondsUsed, RevisionColour);

    // The grid and the axes' figures: minutes along the bottom, words up the left.
    p.setPen(GridColour);
    // For a 30-minute span, niceStep(30) = 10 puts lines at 0, 10, 20 and 30.
    const std::int32_t minuteStep = niceStep(m_spanSeconds / 60);
    for (std::int32_t minute = 0; minute * 60 <= m_spanSeconds; minute += minuteStep) {
        const qreal x = at(minute * 60, 0).x();
        p.setPen(GridColour);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(Qt::black);
        const QString text = QString::number(minute);
        p.drawText(QRectF(x - 30, area.bottom() + 2, 60, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    const std::int32_t wordStep = niceStep(m_topWords);
    for (std::int32_t words = 0; words <= m_topWords; words += wordStep) {
        const qreal y = at(0, words).y();
        p.setPen(GridColour);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        // The figure is right-aligned in the left margin, 6 pixels short of the axis, and centred
        // on its grid line.
        p.drawText(QRectF(0, y - metrics.height() / 2.0, LeftMargin - 6, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(words));
    }
    p.setPen(Qt::black);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawText(QRectF(area.left() + 4, area.top(), 120, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
               FeedbackLabelText(FeedbackLabel::ChartWordsAxis, m_languageOffset));

    // The time limit.
    if (m_summary.limitMinutes > 0) {
        const qreal x = at(std::int32_t(m_summary.limitMinutes) * 60, 0).x();
        p.setPen(QPen(LimitColour, 2, Qt::DashLine));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    // The words in the box.
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path(at(m_points.front().second, m_points.front().words));
    for (const PacePoint &point : m_points)
        path.lineTo(at(point.second, point.words));
    p.setPen(QPen(LineColour, 2));
    p.drawPath(path);

    // The first word.
    if (m_summary.firstWordBy) {
        // The dot is drawn only when a point's second matches firstWordBy exactly; otherwise there
        // is no dot.
        const auto first = std::find_if(m_points.cbegin(), m_points.cend(),
                                        [&](const PacePoint &point) { return point.second == *m_summary.firstWordBy; });
        if (first != m_points.cend()) {
            p.setBrush(LineColour);
            p.setPen(Qt::white);
            p.drawEllipse(at(first->second, first->words), 5, 5);
        }
    }
    // From here the legend draws without antialiasing, except the dot swatch, which turns it on
    // and off around itself.
    p.setRenderHint(QPainter::Antialiasing, false);

    // The legend, under the minutes.
    const QList<Key> legend = keys();
    const QList<QPointF> places = keyPlaces();
    for (qsizetype i = 0; i < legend.size(); ++i) {
        const Key &key = legend.at(i);
        // This local shadows the member at() for the rest of the loop.
        const QPointF at = places.at(i);
        // The 12-pixel swatch is centred on the text row; SwatchWidth leaves 4 pixels before the
        // text.
        const QRectF swatch(at.x(), at.y() + (metrics.height() - 12) / 2.0, 12, 12);
        switch (key.kind) {
        case Key::Line:
            p.setPen(QPen(key.colour, 2, Qt::DashLine));
            p.drawLine(QPointF(swatch.center().x(), swatch.top()), QPointF(swatch.center().x(), swatch.bottom()));
            break;
        case Key::Dot:
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(key.colour);
            p.setPen(Qt::NoPen);
            p.drawEllipse(swatch.center(), 5, 5);
            p.setRenderHint(QPainter::Antialiasing, false);
            break;
        case Key::Band:
            p.fillRect(swatch, key.colour);
            break;
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(at.x() + SwatchWidth, at.y(), metrics.horizontalAdvance(key.text) + 2, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, key.text);
    }
}

} // namespace ixo
