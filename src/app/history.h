#pragma once

#include "data/history_file.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ixo {

struct TestState;

// The practice history: every finished test is kept in review/history beside the program, one file per test,
// named by the moment the test ended (data/history_file.h). Nothing of it leaves the candidate's machine.

// <program>/review/history
QString HistoryFolder();

// The test just finished: the end moment and the sections from the test state, and the report as built. A
// section with a topic but neither words nor time was never reached and is kept as not taken.
PracticeRecord PracticeFromState(const TestState &state, const QDateTime &ended, const QString &report);

// Keeps a finished test: creates the history folder when missing and writes the record under the first free
// name, atomically and synced. On failure nothing else is changed.
FileResult<void> KeepPractice(const PracticeRecord &record);

// Every entry of the history folder, newest first (ReadHistoryFolder).
QList<HistoryEntry> ListHistory();

// Removes one entry of the history folder (DeleteHistoryFile).
FileResult<void> DeleteHistoryEntry(const QString &fileName);

} // namespace ixo
