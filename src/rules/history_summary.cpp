/*
 * Sums up history entries into test counts and per-section running means of words and seconds. The
 * means cover only readable tests of the chosen format that took the section.
 */
#include "rules/history_summary.h"

namespace ixo {

namespace {

void addTo(SectionAverage &average, const PracticeSection &section)
{
    if (!section.taken())
        return;
    // Running means: exact enough for any number of tests, and no sum can overflow.
    ++average.tests;
    // Example: sections of 300 and then 400 words give 0 + 300 / 1 = 300, then 300 + 100 / 2 =
    // 350.
    average.words += (section.words - average.words) / average.tests;
    average.seconds += (section.seconds - average.seconds) / average.tests;
}

} // namespace

HistorySummary SummarizeHistory(const QList<HistoryEntry> &entries, std::optional<TestFormat> format)
{
    HistorySummary summary;
    for (const HistoryEntry &entry : entries) {
        if (!entry.readable()) {
            ++summary.unreadable;
            continue;
        }
        // The format filter comes after the unreadable count, so unreadable files are counted
        // whatever format is asked.
        if (format && entry.header.format != *format)
            continue;
        ++summary.tests;
        addTo(summary.issue, entry.header.issue);
        addTo(summary.argument, entry.header.argument);
    }
    return summary;
}

} // namespace ixo
