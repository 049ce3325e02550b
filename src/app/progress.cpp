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
    // Kept in the history only from the next version of its file on: the test's format, and for each section
    // the MTLD, the misspelled words per 100 words and the candidate's self-rating. Until the header holds them
    // they stay not recorded, and the charts and the CSV file leave them out.
    //   sample.format = header.format;
    //   sample.mtld = section.mtld;
    //   sample.spellingPer100Words = section.misspelledPer100Words;
    //   sample.selfRating = section.selfRating;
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
