/*
 * Turns per-section samples of kept tests into chart series and a spreadsheet table. SeriesOf
 * filters samples by the section, format and date range in a ProgressChoice, then picks one
 * measure through ProgressSample::value. It orders the points by end time and takes their value
 * range. ChooseLastDays and ChooseDates fill the choice's half-open date range.
 */
#include "rules/progress.h"

#include <algorithm>

namespace ixo {

namespace {

QString formatName(TestFormat format)
{
    switch (format) {
    case TestFormat::Classic:
        return QStringLiteral("Classic");
    case TestFormat::From2011:
        return QStringLiteral("2011-2023");
    case TestFormat::Today:
        return QStringLiteral("Today");
    }
    // Reached only for a value outside the enumerators, which then shows as an empty cell.
    return {};
}

QString figure(const std::optional<double> &value, int decimals)
{
    // A measure that was not recorded becomes an empty string, leaving its spreadsheet cell blank.
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

std::optional<double> ProgressSample::value(ProgressMeasure measure) const
{
    switch (measure) {
    case ProgressMeasure::Words:
        return words;
    case ProgressMeasure::MinutesUsed:
        return minutesUsed;
    case ProgressMeasure::WordsPerMinute:
        return wordsPerMinute;
    case ProgressMeasure::Mtld:
        return mtld;
    case ProgressMeasure::SpellingPer100Words:
        return spellingPer100Words;
    case ProgressMeasure::SelfRating:
        return selfRating;
    }
    return std::nullopt;
}

std::optional<double> WordsPerMinute(std::int32_t words, std::int32_t seconds)
{
    // Example: 450 words in 1800 seconds give 450 × 60 / 1800 = 15 words per minute.
    if (seconds <= 0)
        return std::nullopt;
    return words * 60.0 / seconds;
}

void ChooseLastDays(ProgressChoice &choice, const QDate &today, int days)
{
    // `days` is raised to at least 1. With days = 7 and today the 10th, the range runs from the
    // start of the 4th up to, but not including, the start of the 11th.
    choice.from = today.addDays(1 - std::max(days, 1)).startOfDay();
    choice.until = today.addDays(1).startOfDay();
}

void ChooseDates(ProgressChoice &choice, const QDate &first, const QDate &last)
{
    choice.from = first.isValid() ? std::optional(first.startOfDay()) : std::nullopt;
    // Using the start of the day after `last` as the open upper end takes in the whole of `last`
    // under the `<` test below.
    choice.until = last.isValid() ? std::optional(last.addDays(1).startOfDay()) : std::nullopt;
}

ProgressSeries SeriesOf(const QList<ProgressSample> &samples, const ProgressChoice &choice)
{
    ProgressSeries series;
    for (const ProgressSample &sample : samples) {
        if (sample.section != choice.section)
            continue;
        // When a format is chosen, a sample whose format was not recorded compares unequal to it
        // and is left out.
        if (choice.format && sample.format != choice.format)
            continue;
        if ((choice.from && sample.ended < *choice.from) || (choice.until && sample.ended >= *choice.until))
            continue;
        const std::optional<double> value = sample.value(choice.measure);
        // Only samples that passed the section, format and range filters are counted as not
        // recorded.
        if (!value) {
            ++series.notRecorded;
            continue;
        }
        series.points.append({sample.ended, *value});
    }
    // The history lists the newest first; a chart reads from the oldest.
    std::stable_sort(series.points.begin(), series.points.end(),
                     [](const ProgressPoint &a, const ProgressPoint &b) { return a.ended < b.ended; });
    // Without points, lowest and highest keep their default of 0.
    if (!series.points.isEmpty()) {
        const auto [low, high] =
            std::minmax_element(series.points.cbegin(), series.points.cend(),
                                [](const ProgressPoint &a, const ProgressPoint &b) { return a.value < b.value; });
        series.lowest = low->value;
        series.highest = high->value;
    }
    return series;
}

double LeastAxisTop(ProgressMeasure measure)
{
    switch (measure) {
    case ProgressMeasure::SelfRating:
        return 6;
    case ProgressMeasure::SpellingPer100Words:
        return 1;
    case ProgressMeasure::Words:
    case ProgressMeasure::MinutesUsed:
    case ProgressMeasure::WordsPerMinute:
    case ProgressMeasure::Mtld:
        break;
    }
    // Words, minutes, words per minute and MTLD all fall through to an axis top of at least 10.
    return 10;
}

QList<QStringList> ProgressTable(const QList<ProgressSample> &samples)
{
    QList<QStringList> rows;
    // One row per sample plus the header row.
    rows.reserve(samples.size() + 1);
    rows.append({QStringLiteral("Ended"), QStringLiteral("Section"), QStringLiteral("Format"), QStringLiteral("Topic"),
                 QStringLiteral("Words"), QStringLiteral("Minutes used"), QStringLiteral("Words per minute"),
                 QStringLiteral("MTLD"), QStringLiteral("Misspelled per 100 words"), QStringLiteral("Self-rating")});
    for (const ProgressSample &s : samples) {
        rows.append({s.ended.toString(Qt::ISODate),
                     s.section == SectionKind::Issue ? QStringLiteral("Issue") : QStringLiteral("Argument"),
                     s.format ? formatName(*s.format) : QString(), QString::number(s.topicNo), figure(s.words, 0),
                     figure(s.minutesUsed, 2), figure(s.wordsPerMinute, 1), figure(s.mtld, 1),
                     figure(s.spellingPer100Words, 2), figure(s.selfRating, 1)});
    }
    return rows;
}

} // namespace ixo
