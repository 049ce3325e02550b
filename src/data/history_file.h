#pragma once

#include "data/file_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

// The files of the practice history: one file per finished test in one folder, named by the moment the test
// ended. The file format is described where it is written and read, in history_file.cpp.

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

// One file of the history folder as the list shows it: what its header says, without its report.
struct HistoryEntry
{
    QString fileName;      // the name within the history folder, as shown
    QByteArray nativeName; // the name's bytes in the folder, which need not be UTF-8
    HistoryProblem problem = HistoryProblem::None;
    QString reason;        // the system's reason, for CannotRead
    PracticeHeader header; // when readable

    bool readable() const { return problem == HistoryProblem::None; }
};

// A file larger than this is no report of ours: two essays of any length the clock allows fit many times over.
inline constexpr qint64 MaxHistoryFileBytes = 4 * 1024 * 1024;

// The most a header may claim, from what the program can write. Words: a counted word takes a letter and a space
// of a report that fits MaxHistoryFileBytes. Seconds: a timed section lasts at most 999 minutes, and an
// unlimited one counts every second it stays open; a month of that is beyond any practice.
inline constexpr std::int32_t MostHistoryWords = MaxHistoryFileBytes / 2;
inline constexpr std::int32_t MostHistorySeconds = 31 * 24 * 3600;

// The history's index of the kept tests' headers, a hidden file of the history folder (history_file.cpp): the
// listing's own, rebuilt from the files, never listed.
inline constexpr char HistoryIndexName[] = ".ixo-history-index";

// "2007-08-16 14-05-09.txt" for the first test that ended in that second, "2007-08-16 14-05-09 (2).txt" for
// the second, and so on; the date and time are those of the clock where the test ended.
QString HistoryFileName(const QDateTime &ended, int copy = 1);

// The bytes of a history file (format in history_file.cpp).
QByteArray HistoryFileBytes(const PracticeRecord &record);

// Reads the header at the start of a history file's bytes into `header` and where its report part begins into
// `reportStart`. A header that is not whole, of another version, or claims what the program never writes is
// refused.
HistoryProblem ParseHistoryHeader(QByteArrayView bytes, PracticeHeader &header, qsizetype &reportStart);

// Reads the bytes of a history file: the header into `header` and the report part, as it is in the file, into
// `reportUtf8`. Anything that is not a whole header of this version followed by UTF-8 text is refused.
HistoryProblem ParseHistoryFile(const QByteArray &bytes, PracticeHeader &header, QByteArray &reportUtf8);

// The path under which a test that ended at `ended` is kept in `folder`: the first name of HistoryFileName that
// nothing in the folder takes (a dangling link takes its name too); nullopt when every copy number is taken.
std::optional<QString> FreeHistoryFilePath(const QString &folder, const QDateTime &ended);

// Every entry of the history folder `folder`, newest first by the moment (UTC) each test ended; a missing folder
// is an empty history. Only the header at the start of each file is read, once, without following links, and
// not even that for a kept test unchanged since the last listing, whose header the folder's index holds (written
// again when it changed); what is not a kept test is listed with its problem and never changed. A temporary file
// of the program's writer and the index are no entries.
QList<HistoryEntry> ReadHistoryFolder(const QString &folder);

// One kept test read whole: its header and its report, or why it cannot be shown (a report part that is not
// UTF-8 is found here, when it is read).
struct HistoryReport
{
    HistoryProblem problem = HistoryProblem::None;
    QString reason;
    PracticeHeader header;
    QString text;
};
HistoryReport ReadHistoryReport(const QString &folder, const QByteArray &nativeName);

// How many files the history has opened for reading since the program started (for tests of the listing).
std::int64_t HistoryFileReadsForTesting();

// Removes one entry of the history folder `folder` by the bytes of its name: a file or a link itself (never what a
// link points to), or an empty folder. An entry already gone fails with FileError::Kind::Missing.
FileResult<void> DeleteHistoryFile(const QString &folder, const QByteArray &nativeName);

} // namespace ixo
