/*
 * A PaceSampler collects word counts at each 10-second slot of the clock through take, and finish
 * turns them into a PaceRecord trimmed and padded to the seconds used. PaceSeries turns any
 * record, including one read back from a file, into points in clock order. AnalysePace reads
 * per-minute growth, the first word, the pauses and the closing revision from those points.
 */
#include "rules/feedback/pace.h"

#include <algorithm>

namespace ixo {

PaceSampler::PaceSampler(std::int16_t limitMinutes)
{
    m_record.limitMinutes = limitMinutes;
    // The whole time limit is reserved, so that no sample of a timed section allocates; an unlimited section
    // starts with an hour and grows.
    const std::int32_t minutes = limitMinutes > 0 ? limitMinutes : 60;
    // Capped at MostPaceSamples; for example, a 30-minute limit reserves 180 slots and an
    // unlimited section reserves 360.
    m_record.samples.reserve(std::min<qsizetype>(qsizetype(minutes) * 60 / PaceSampleSeconds, MostPaceSamples));
}

bool PaceSampler::due(std::int32_t elapsed) const
{
    // Each slot is taken only once: at 30 seconds with 3 samples already held, 30 / 10 is not
    // above 3, so a second call at the same second takes nothing.
    return elapsed > 0 && elapsed % PaceSampleSeconds == 0 && elapsed / PaceSampleSeconds > m_record.samples.size() &&
           m_record.samples.size() < MostPaceSamples;
}

void PaceSampler::fillTo(PaceRecord &record, qsizetype samples) const
{
    samples = std::min<qsizetype>(samples, MostPaceSamples);
    const std::int32_t last = record.samples.isEmpty() ? 0 : record.samples.back();
    while (record.samples.size() < samples)
        record.samples.append(last);
}

void PaceSampler::take(std::int32_t elapsed, std::int32_t words)
{
    if (!due(elapsed))
        return;
    // If the ticks at 10, 20 and 30 seconds were missed and the first call comes at 40, fillTo
    // adds three copies of the last sample (0 here), and the count lands at index 3.
    const qsizetype slot = elapsed / PaceSampleSeconds; // the first sample is slot 1
    fillTo(m_record, slot - 1);
    if (slot <= MostPaceSamples)
        m_record.samples.append(words);
}

PaceRecord PaceSampler::finish(std::int32_t secondsUsed, std::int32_t words) const
{
    PaceRecord record = m_record;
    record.secondsUsed = std::max(secondsUsed, 0);
    // Samples past the seconds used are dropped and missing ones are filled, so 95 seconds used
    // ends with exactly 9 samples.
    record.samples.resize(std::min<qsizetype>(record.samples.size(), record.secondsUsed / PaceSampleSeconds));
    fillTo(record, record.secondsUsed / PaceSampleSeconds);
    record.endWords = words;
    return record;
}

QList<PacePoint> PaceSeries(const PaceRecord &record)
{
    const std::int32_t secondsUsed = std::max(record.secondsUsed, 0);
    const qsizetype samples = std::min<qsizetype>(
        {record.samples.size(), qsizetype(secondsUsed / PaceSampleSeconds), qsizetype(MostPaceSamples)});
    QList<PacePoint> points;
    points.reserve(samples + 2);
    points.append({0, 0});
    for (qsizetype i = 0; i < samples; ++i)
        points.append({std::int32_t((i + 1) * PaceSampleSeconds), std::max(record.samples.at(i), 0)});
    const PacePoint end{secondsUsed, std::max(record.endWords, 0)};
    // The end shares a second with a sample when the section ends on a multiple of 10, or with the
    // (0, 0) point when no second was used; in either case it replaces that point.
    if (points.back().second == end.second)
        points.back() = end;
    else
        points.append(end);
    return points;
}

PaceSummary AnalysePace(const PaceRecord &record)
{
    const QList<PacePoint> points = PaceSeries(record);
    PaceSummary summary;
    summary.limitMinutes = record.limitMinutes;
    summary.secondsUsed = points.back().second;
    summary.endWords = points.back().words;

    // Words per minute of the clock. Every whole minute before the last sample is a sample; the minute that holds
    // the end, or the rest after the last sample, runs to the end.
    const PacePoint &end = points.back();
    const std::int32_t lastSample = points.size() > 1 ? points.at(points.size() - 2).second : 0;
    constexpr std::int32_t samplesPerMinute = 60 / PaceSampleSeconds;
    for (std::int32_t minute = 0; 60 * minute < end.second; ++minute) {
        // Point k lies at 10 k seconds, so index minute * 6 is the start of the minute.
        const std::int32_t from = points.at(minute * samplesPerMinute).words;
        const std::int32_t to = 60 * (minute + 1);
        // Example: 150 seconds used gives samples up to 140 and the end at 150. Minutes 0 and 1
        // use samples; minute 2 takes the end minus the count at 120 and stops the loop.
        if (to < end.second && to <= lastSample) {
            summary.wordsPerMinute.append(points.at((minute + 1) * samplesPerMinute).words - from);
        } else {
            summary.wordsPerMinute.append(end.words - from);
            break;
        }
    }
    const auto most = std::max_element(summary.wordsPerMinute.cbegin(), summary.wordsPerMinute.cend());
    // Ties are all listed. A section whose minutes never added a word leaves fastestMinutes empty.
    if (most != summary.wordsPerMinute.cend() && *most > 0) {
        summary.fastestWords = *most;
        for (qsizetype minute = 0; minute < summary.wordsPerMinute.size(); ++minute) {
            if (summary.wordsPerMinute.at(minute) == *most)
                summary.fastestMinutes.append(std::int32_t(minute));
        }
    }

    const auto first = std::find_if(points.cbegin(), points.cend(), [](const PacePoint &p) { return p.words > 0; });
    // With no word ever in the box, there is no first word, and no pause or revision is reported.
    if (first == points.cend())
        return summary;
    summary.firstWordBy = first->second;

    // The last growth, the pauses before it and the end after it.
    qsizetype lastGrowth = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (points.at(i).words > points.at(i - 1).words)
            lastGrowth = i;
    }
    qsizetype stillFrom = first - points.cbegin();
    for (qsizetype i = stillFrom + 1; i <= lastGrowth; ++i) {
        if (points.at(i).words > points.at(i - 1).words) {
            // Growth at 100 s, none through 170 s, then growth at 180 s: still is 70, so a pause
            // is recorded from 100 lasting 70 seconds.
            const std::int32_t still = points.at(i - 1).second - points.at(stillFrom).second;
            if (still >= PauseSeconds)
                summary.pauses.append({points.at(stillFrom).second, still});
            stillFrom = i;
        }
    }
    const std::int32_t stillAtEnd = end.second - points.at(lastGrowth).second;
    const std::int32_t removed = points.at(lastGrowth).words - end.words;
    if (stillAtEnd >= PauseSeconds || removed > 0) {
        summary.revisionSeconds = stillAtEnd;
        summary.wordsRemovedAtEnd = removed;
    }
    return summary;
}

} // namespace ixo
