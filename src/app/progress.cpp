#include "app/progress.h"

#include "data/csv_file.h"

namespace ixo {

namespace {

ProgressSample sampleOf(const PracticeHeader &header, SectionKind kind, const PracticeSection &section)
{
    ProgressSample sample;
    sample.ended = header.ended;
    sample.section = kind;
    sample.topicNo = section.topicNo;
    sample.words = section.words;
    sample.minutesUsed = section.seconds / 60.0;
    sample.wordsPerMinute = WordsPerMinute(section.words, section.seconds);
    // The format, the figures and the rating are kept from version 2 of the history file on; a test kept before, a
    // section whose spelling could not be checked, or one not rated leaves them not recorded, and the charts and
    // the CSV file leave them out.
    if (header.fileVersion >= 2)
        sample.format = header.format;
    if (section.figures) {
        if (section.figures->mtldHundredths)
            sample.mtld = *section.figures->mtldHundredths / 100.0;
        if (section.figures->misspelled)
            sample.spellingPer100Words = section.figures->misspelledPer100WordsHundredths / 100.0;
    }
    if (section.ratingHalfPoints)
        sample.selfRating = *section.ratingHalfPoints / 2.0;
    return sample;
}

} // namespace

QList<ProgressSample> ProgressSamples(const QList<HistoryEntry> &entries)
{
    QList<ProgressSample> samples;
    samples.reserve(entries.size() * 2);
    for (const HistoryEntry &entry : entries) {
        if (!entry.readable())
            continue;
        if (entry.header.issue.taken())
            samples.append(sampleOf(entry.header, SectionKind::Issue, entry.header.issue));
        if (entry.header.argument.taken())
            samples.append(sampleOf(entry.header, SectionKind::Argument, entry.header.argument));
    }
    return samples;
}

QByteArray HistoryCsvBytes(const QList<HistoryEntry> &entries)
{
    return CsvBytes(ProgressTable(ProgressSamples(entries)));
}

QString HistoryCsvName(const QDate &today)
{
    return QStringLiteral("Practice history %1.csv").arg(today.toString(Qt::ISODate));
}

} // namespace ixo
