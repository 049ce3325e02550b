#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

struct TestState;

// The practice history: every finished test is kept in review/history beside the program, one file per test,
// named by the moment the test ended. Nothing of it leaves the candidate's machine. The file format is
// described where it is written and read, in history.cpp.

// One section of a kept test.
struct PracticeSection
{
    std::int16_t topicNo = 0; // 0: the section was not taken (skipped, or the test ended before it)
    std::int32_t words = 0;
    std::int32_t seconds = 0; // time used

    bool taken() const { return topicNo != 0; }
    friend bool operator==(const PracticeSection &, const PracticeSection &) = default;
};

// What the history knows of a test besides its report: when it ended and what each section held.
struct PracticeHeader
{
    QDateTime ended; // the moment the Test Review built the report, with its offset from UTC
    PracticeSection issue;
    PracticeSection argument;
};

// A finished test as the Test Review hands it over.
struct PracticeRecord
{
    PracticeHeader header;
    QString report; // exactly as the Test Review built it, before any change by the candidate
};

// Why a file of the history folder cannot be shown as a kept test.
enum class HistoryProblem {
    None,
    NotAReport,  // empty, damaged, foreign text, not UTF-8, or not an ordinary file (a pipe, a device)
    NewerFormat, // a history file of a later version of the program
    Folder,
    Link,       // a symbolic link: the history never follows one
    TooLarge,   // larger than any report: MaxHistoryFileBytes
    CannotRead, // the system refused; the entry's reason says why
};

// One file of the history folder as the list shows it.
struct HistoryEntry
{
    QString fileName; // the name within the history folder
    HistoryProblem problem = HistoryProblem::None;
    QString reason;        // the system's reason, for CannotRead
    PracticeHeader header; // when readable
    QByteArray reportUtf8; // the report part of the file, as read; decoded only when shown

    bool readable() const { return problem == HistoryProblem::None; }
    QString report() const { return QString::fromUtf8(reportUtf8); }
};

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

// A file larger than this is no report of ours: two essays of any length the clock allows fit many times over.
inline constexpr qint64 MaxHistoryFileBytes = 4 * 1024 * 1024;

// <program>/review/history
QString HistoryFolder();

// "2007-08-16 14-05-09.txt" for the first test that ended in that second, "2007-08-16 14-05-09 (2).txt" for
// the second, and so on; the date and time are those of the clock where the test ended.
QString HistoryFileName(const QDateTime &ended, int copy = 1);

// The test just finished: the end moment and the sections from the test state, and the report as built. A
// section with a topic but neither words nor time was never reached and is kept as not taken.
PracticeRecord PracticeFromState(const TestState &state, const QDateTime &ended, const QString &report);

// The bytes of a history file (format in history.cpp).
QByteArray HistoryFileBytes(const PracticeRecord &record);

// Reads the bytes of a history file: the header into `header` and the report part, as it is in the file, into
// `reportUtf8`. Anything that is not a whole header of this version followed by UTF-8 text is refused.
HistoryProblem ParseHistoryFile(const QByteArray &bytes, PracticeHeader &header, QByteArray &reportUtf8);

// Keeps a finished test: creates the history folder when missing and writes the record under the first free
// name, atomically and synced. Returns the reason on failure; nothing else is changed then.
std::optional<QString> KeepPractice(const PracticeRecord &record);

// Every entry of the history folder, newest first; a missing folder is an empty history. Each file is opened and
// read once, without following links; what is not a kept test is listed with its problem and never changed.
QList<HistoryEntry> ListHistory();

// How many files the history has opened for reading since the program started (for tests of the listing).
std::int64_t HistoryFileReadsForTesting();

HistorySummary SummarizeHistory(const QList<HistoryEntry> &entries);

// Removes one entry of the history folder: a file or a link itself (never what a link points to), or an empty
// folder. Returns the reason on failure.
std::optional<QString> DeleteHistoryEntry(const QString &fileName);

} // namespace ixo
