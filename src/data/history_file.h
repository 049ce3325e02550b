#pragma once

#include "data/file_error.h"

#include <QByteArray>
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

// A file larger than this is no report of ours: two essays of any length the clock allows fit many times over.
inline constexpr qint64 MaxHistoryFileBytes = 4 * 1024 * 1024;

// "2007-08-16 14-05-09.txt" for the first test that ended in that second, "2007-08-16 14-05-09 (2).txt" for
// the second, and so on; the date and time are those of the clock where the test ended.
QString HistoryFileName(const QDateTime &ended, int copy = 1);

// The bytes of a history file (format in history_file.cpp).
QByteArray HistoryFileBytes(const PracticeRecord &record);

// Reads the bytes of a history file: the header into `header` and the report part, as it is in the file, into
// `reportUtf8`. Anything that is not a whole header of this version followed by UTF-8 text is refused.
HistoryProblem ParseHistoryFile(const QByteArray &bytes, PracticeHeader &header, QByteArray &reportUtf8);

// The path under which a test that ended at `ended` is kept in `folder`: the first name of HistoryFileName that
// nothing in the folder takes (a dangling link takes its name too); nullopt when every copy number is taken.
std::optional<QString> FreeHistoryFilePath(const QString &folder, const QDateTime &ended);

// Every entry of the history folder `folder`, newest first; a missing folder is an empty history. Each file is
// opened and read once, without following links; what is not a kept test is listed with its problem and never
// changed.
QList<HistoryEntry> ReadHistoryFolder(const QString &folder);

// How many files the history has opened for reading since the program started (for tests of the listing).
std::int64_t HistoryFileReadsForTesting();

// Removes one entry of the history folder `folder`: a file or a link itself (never what a link points to), or
// an empty folder.
FileResult<void> DeleteHistoryFile(const QString &folder, const QString &fileName);

} // namespace ixo
