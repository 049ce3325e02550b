#pragma once

#include "app/test_feedback.h"
#include "app/test_review.h"
#include "data/history_file.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ixo {

struct TestState;

// The practice history: every finished test is kept in review/history beside the program, one file per test,
// named by the moment the test ended (data/history_file.h). Nothing of it leaves the candidate's machine.

// <program>/review/history
QString HistoryFolder();

// The test just finished: the end moment, the format it ran in (ChosenTestFormat) and the sections from the test
// state, the report as built with the places of its essays, and for each written section its pace and the
// figures of `feedback`. A section with a topic but neither words nor time was never reached and is kept as not
// taken.
PracticeRecord PracticeFromState(const TestState &state, const QDateTime &ended, const ReviewReport &report,
                                 const TestFeedback &feedback = {});

// The kept pace of a section as the feedback's rules take it, and the other way round (clamped to what a
// history file can hold).
PaceRecord PaceFromKept(const PracticePace &pace);
PracticePace KeptPace(const PaceRecord &pace);
// The figures of a section's feedback as the history keeps them.
PracticeFigures KeptFigures(const EssayFeedback &feedback);

// Keeps a finished test: creates the history folder when missing and writes the record under the first free
// name, atomically and synced. On failure nothing else is changed.
FileResult<void> KeepPractice(const PracticeRecord &record);
// The same in `folder` (the history folder, HistoryFolder()), giving the name the kept file took in it.
FileResult<QString> KeepPracticeIn(const QString &folder, const PracticeRecord &record);

// The history's writes run on a worker thread of their own, one after the other in the order they were given, so
// that the window that asked for one paints and answers while the disk syncs. A write is given everything it needs
// (the folder, the bytes): it reads none of the program's state, which the UI thread goes on changing.
void StartHistoryWrite(std::function<void()> write);
// Waits until every history write given so far has ended. The program does not end before: at the end of the event
// loop (Quit, the last window closed) and on a polite signal (SIGTERM at a logout, SIGHUP, SIGINT).
void WaitForHistoryWrites();

// Every entry of the history folder, newest first, with its header only (ReadHistoryFolder).
QList<HistoryEntry> ListHistory();

// The whole kept test of one entry (ReadHistoryReport).
HistoryReport ReadKeptTest(const HistoryEntry &entry);

// The kept test of the test that ended at `ended` with the report `report`: none until its file is written, or
// when it could not be kept. Looked for under the names a test of that moment takes, in their order.
std::optional<HistoryEntry> FindKeptTest(const QDateTime &ended, const QString &report);

// Keeps the candidate's rating of a section of a kept test in its file (SetHistoryRating).
FileResult<void> RateKeptTest(const HistoryEntry &entry, SectionKind section, std::optional<std::int8_t> halfPoints);

// Removes one entry of the history folder (DeleteHistoryFile).
FileResult<void> DeleteHistoryEntry(const HistoryEntry &entry);

// Removes the temporary files that the program's writes left in the data, review and history folders when they
// were cut short (a kill, a crash of the machine): only the program's own, for the files it writes there. Done
// at start, before anything is written.
void RemoveLeftoverWrites();

} // namespace ixo
