#pragma once

#include "data/history_file.h"

#include <QList>

#include <optional>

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

// The summary of the listed entries; with `format`, of the readable tests of that format alone (the unreadable
// files are counted all the same: their format is unknown).
HistorySummary SummarizeHistory(const QList<HistoryEntry> &entries, std::optional<TestFormat> format = std::nullopt);

} // namespace ixo
