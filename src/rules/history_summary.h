#pragma once

#include "data/history_file.h"

#include <QList>

namespace ixo {

// Average words and time over the listed tests that took a section.
struct SectionAverage
{
    int tests = 0;
    double words = 0;
    double seconds = 0;
};

struct HistorySummary
{
    int tests = 0;      // readable kept tests
    int unreadable = 0; // files listed as unreadable
    SectionAverage issue;
    SectionAverage argument;
};

HistorySummary SummarizeHistory(const QList<HistoryEntry> &entries);

} // namespace ixo
