#pragma once

#include "data/history_file.h"
#include "rules/progress.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace ixo {

// The practice history as progress: what each kept test's header says of its sections, as samples.

// One sample per section of every readable entry that the candidate sat (a topic, and words or time), in the
// order of `entries`, the Issue section before the Argument section of a test.
QList<ProgressSample> ProgressSamples(const QList<HistoryEntry> &entries);

// The whole history as a CSV file: one row per section (ProgressTable).
QByteArray HistoryCsvBytes(const QList<HistoryEntry> &entries);

// "Practice history 2026-12-13.csv": the name the CSV file is saved under in the review folder.
QString HistoryCsvName(const QDate &today);

} // namespace ixo
