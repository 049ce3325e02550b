#pragma once

#include "data/section_kind.h"
#include "data/test_format.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace ixo {

// Progress across the kept tests: one sample for each section the candidate sat, and the series of one measure
// drawn over the days. A measure the history did not keep for a test (a test kept before it was measured, a
// section never rated) is not recorded, and such a test is left out of that measure's series, never drawn as 0.

enum class ProgressMeasure {
    Words,
    MinutesUsed,
    WordsPerMinute,
    Mtld,
    SpellingPer100Words, // words the dictionary does not know, per 100 words
    SelfRating,          // 0 to 6 in half points
};
inline constexpr int ProgressMeasureCount = static_cast<int>(ProgressMeasure::SelfRating) + 1;

// One section of one kept test.
struct ProgressSample
{
    QDateTime ended; // when the test ended, with its offset from UTC
    SectionKind section = SectionKind::Issue;
    std::optional<TestFormat> format; // not recorded in tests kept before the formats
    std::int16_t topicNo = 0;
    std::optional<double> words;
    std::optional<double> minutesUsed;
    std::optional<double> wordsPerMinute;
    std::optional<double> mtld;
    std::optional<double> spellingPer100Words;
    std::optional<double> selfRating;

    std::optional<double> value(ProgressMeasure measure) const;
};

// Words per minute over the seconds a section used; not recorded when no time was used.
std::optional<double> WordsPerMinute(std::int32_t words, std::int32_t seconds);

// Which samples a series takes: one measure of one section kind, of one format or of all, ended within
// [from, until) (either end open when not given).
struct ProgressChoice
{
    ProgressMeasure measure = ProgressMeasure::Words;
    SectionKind section = SectionKind::Issue;
    std::optional<TestFormat> format; // nullopt: every format, and tests whose format was not recorded
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;
};

// The range of the last `days` days up to and including `today`, on this computer's clock.
void ChooseLastDays(ProgressChoice &choice, const QDate &today, int days);
// The range from the start of `first` to the end of `last` (each open when null), on this computer's clock.
void ChooseDates(ProgressChoice &choice, const QDate &first, const QDate &last);

struct ProgressPoint
{
    QDateTime ended;
    double value = 0;
};

// What a chart of one measure draws.
struct ProgressSeries
{
    QList<ProgressPoint> points; // oldest first; tests that ended in the same moment in the order given
    double lowest = 0;           // the range of the points' values; both 0 without points
    double highest = 0;
    int notRecorded = 0; // tests of the section, format and range chosen that have no value of the measure
};

ProgressSeries SeriesOf(const QList<ProgressSample> &samples, const ProgressChoice &choice);

// The least top of a chart's axis of `measure`, so that a few small values are not drawn as large swings: the
// whole scale of the self-rating (6), a rate per 100 words from 1, the others from 10.
double LeastAxisTop(ProgressMeasure measure);

// The history as a table for a spreadsheet: a header row, then one row per sample in the order given, every
// measure in a column of its own, dates in ISO 8601 with their offset, a measure not recorded as an empty cell.
QList<QStringList> ProgressTable(const QList<ProgressSample> &samples);

} // namespace ixo
