#pragma once

#include "app/test_feedback.h"
#include "data/file_error.h"
#include "data/section_kind.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

struct TestState;

// The report of a finished practice test, as the Test Review shows it.
struct ReviewReport
{
    QString name; // file name without folder and extension: "2007-08-16 Issue12 Argument34"
    QString text; // the report, lines ending in CR LF; empty when no section was written
    // Where each section's essay begins in `text` (it runs for the essay's length); -1 for a section not in it.
    qsizetype issueEssayAt = -1;
    qsizetype argumentEssayAt = -1;
};

// Builds the report from the results of the test: one block per section that has a topic and at least
// one word. Topics are read from the open pools, labels from the text table in the current language, and
// `now` gives the date of the name and of the DATE parts.
ReviewReport BuildReviewReport(const TestState &state, const QDateTime &now);

// The section a screen was writing when the test ended there (Quit Test on a writing screen).
struct OpenSection
{
    SectionKind section;
    QString essay;               // line breaks as LF
    std::int32_t elapsedSeconds; // the time used
    std::int32_t clockSeconds;   // the section's clock since the section began (StoreSectionResult)
};

// What became of keeping a finished test in the practice history.
struct KeptTest
{
    QString fileName;                        // the kept file's name in the history folder, when it was kept
    std::optional<FileError> historyNotKept; // why the practice history could not keep the test
};

// What the Test Review shows of a finished test. Keeping the test (a synced write) and the feedback are done on
// worker threads while the review shows: each is there when its future has finished.
struct FinishedTest
{
    ReviewReport report;
    // The test kept in the practice history, or why it could not be: the synced write ends after the review shows.
    QFuture<KeptTest> kept;
    // The feedback on each section, computed as the test ended.
    TestFeedback feedback;
    // The moment the test ended, as kept in the practice history (FindKeptTest).
    QDateTime ended;
};

// The end of a practice test, on every road to the Test Review (the last Proceed, Quit Test on a writing screen
// or on the Section 2 directions, a section that ran out with the next one skipped): stores the results of the
// section being written when it ends there, puts the display back from Full Screen and builds the report at the
// clock's moment. Then, without waiting for them, it keeps the test in the practice history, as built, before the
// candidate can change it (StartHistoryWrite: the program does not end before it is written), and computes the
// feedback on each section (spelling with `checker`, which must last until `feedback` has finished). Both work on
// copies of the test's results.
FinishedTest FinishTest(const std::optional<OpenSection> &open, SpellChecker &checker);
// The same, spelling with the en_US dictionary of the system.
FinishedTest FinishTest(const std::optional<OpenSection> &open = std::nullopt);

} // namespace ixo
