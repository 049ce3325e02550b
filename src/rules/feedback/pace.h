#pragma once

#include <QList>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ixo {

// The pace of a section: how the essay grew against the section's clock.
//
// What is sampled: the program's word count of the essay box (CountWords, the number the word count shows),
// whether the count is shown on the screen or not. The box is empty when the section begins.
// When: at every 10 seconds of the section's clock (10, 20, 30 ... seconds after the section began), and once
// more when the section ends, however it ends (Exit Section, Quit Test, the time running out), at the seconds
// used. The Issue section's clock starts with the topic selection; the samples of that time, when the box
// cannot hold a word yet, are 0.
// How many: a section of the longest time the program allows, 999 minutes, takes 5,994 samples and the end, so a
// record never holds more than MostPaceSamples samples. An unlimited section is sampled through its first 999
// minutes; after that only its end is taken.
inline constexpr std::int32_t PaceSampleSeconds = 10;
inline constexpr std::int32_t MostPaceSamples = 999 * 60 / PaceSampleSeconds;

// The samples of one section: the inputs of the pace, as they are kept.
struct PaceRecord
{
    std::int16_t limitMinutes = -1; // the section's time limit (-1: unlimited)
    std::int32_t secondsUsed = 0;   // the section's clock when it ended
    QList<std::int32_t> samples;    // samples[i]: words at (i + 1) * PaceSampleSeconds seconds
    std::int32_t endWords = 0;      // words when the section ended

    // Compared element by element: Qt 6.4's QList comparison hands a null pointer to memcmp when one of two
    // empty lists has storage and the other has none (a sampler's record reserves its storage).
    friend bool operator==(const PaceRecord &a, const PaceRecord &b)
    {
        return a.limitMinutes == b.limitMinutes && a.secondsUsed == b.secondsUsed && a.endWords == b.endWords &&
               std::equal(a.samples.cbegin(), a.samples.cend(), b.samples.cbegin(), b.samples.cend());
    }
};

// Takes the samples of one section as its clock runs. Each call is a few integer comparisons and, at most once
// per 10 seconds, one append to memory reserved for the whole time limit.
class PaceSampler final
{
public:
    explicit PaceSampler(std::int16_t limitMinutes);

    // Whether the section's clock, at `elapsed` seconds, calls for a sample.
    bool due(std::int32_t elapsed) const;
    // The sample at `elapsed` seconds (when due): `words` in the box. A sample missed before it (the topic
    // selection, a tick that never came) repeats the sample before it (0 at the start).
    void take(std::int32_t elapsed, std::int32_t words);
    // The record of the section that ended at `secondsUsed` with `words` in the box.
    PaceRecord finish(std::int32_t secondsUsed, std::int32_t words) const;

private:
    void fillTo(PaceRecord &record, qsizetype samples) const;

    PaceRecord m_record;
};

// A point of the pace: the words in the box at a second of the section's clock.
struct PacePoint
{
    std::int32_t second = 0;
    std::int32_t words = 0;
    friend bool operator==(const PacePoint &, const PacePoint &) = default;
};

// The points of a record in the order of the clock: (0, 0), each sample, and the end at the seconds used (which
// takes the place of a sample at the same second). A record read from a file is taken as it can be: negative
// counts and seconds are 0, and samples beyond the seconds used or beyond MostPaceSamples are left out.
QList<PacePoint> PaceSeries(const PaceRecord &record);

// No growth of the count for this long, or longer, is a pause.
inline constexpr std::int32_t PauseSeconds = 60;

struct PacePause
{
    // From the point at which the count last grew to the last point before it grew again: the candidate added no
    // word for at least `seconds`, and for less than PaceSampleSeconds more.
    std::int32_t from = 0;
    std::int32_t seconds = 0;
    friend bool operator==(const PacePause &, const PacePause &) = default;
};

struct PaceSummary
{
    std::int16_t limitMinutes = -1;
    std::int32_t secondsUsed = 0;
    std::int32_t endWords = 0;
    // The first point at which the box held a word: the first word came within the 10 seconds before it.
    std::optional<std::int32_t> firstWordBy;
    // The words added in each minute of the clock (minute 0 runs from 0:00 to 1:00; fewer than none where words
    // were removed). The last minute ends with the section and may be shorter; it is not scaled up. Past the
    // samples of an unlimited section's first 999 minutes, the last entry holds the rest of the section.
    QList<std::int32_t> wordsPerMinute;
    // The minute or minutes in which the most words were added, and how many; none when no minute added any.
    QList<std::int32_t> fastestMinutes;
    std::int32_t fastestWords = 0;
    // The stretches of PauseSeconds or more without growth between the first word and the last growth.
    QList<PacePause> pauses;
    // The stretch at the end after the last growth, when it lasts PauseSeconds or more or words were removed in
    // it (the candidate reread and revised rather than wrote on); 0 otherwise.
    std::int32_t revisionSeconds = 0;
    std::int32_t wordsRemovedAtEnd = 0; // words fewer at the end than at the last growth
};

PaceSummary AnalysePace(const PaceRecord &record);

} // namespace ixo
