#pragma once

#include "data/file_error.h"
#include "data/test_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace ixo {

// The files of the practice history: one file per finished test in one folder, named by the moment the test
// ended. The file format is described where it is written and read, in history_file.cpp.

// Where an essay is in the report part of a kept test: its first byte and its length in bytes, counted from the
// first byte of the report, and a check of those bytes. The bytes there are exactly the text of the essay box,
// its line breaks as CR LF; a report changed by hand no longer matches the check.
struct PracticeEssayPlace
{
    std::int32_t start = 0;
    std::int32_t bytes = 0;
    std::uint64_t check = 0; // EssayCheck of the bytes
    friend bool operator==(const PracticeEssayPlace &, const PracticeEssayPlace &) = default;
};

// The check of an essay's bytes: the first 8 bytes of their SHA-256, as a number (big-endian).
std::uint64_t EssayCheck(QByteArrayView essayUtf8);

// The most samples of pace a section keeps: one every 10 seconds through 999 minutes, the longest time limit.
inline constexpr std::int32_t MostHistoryPaceSamples = 999 * 60 / 10;
// The longest time limit a section has, in minutes.
inline constexpr std::int16_t MostHistoryLimitMinutes = 999;

// How the essay of a section grew, as kept: plain numbers, the feedback's own record of the pace turned into them.
struct PracticePace
{
    std::int16_t limitMinutes = -1; // the section's time limit, 1 to MostHistoryLimitMinutes; -1: unlimited
    std::int32_t secondsUsed = 0;   // the section's clock when it ended
    std::int32_t endWords = 0;      // words in the box when it ended
    std::int32_t sampleCount = 0;   // how many samples the file keeps (the header says it; the list reads no more)
    // samples[i]: words in the box at (i + 1) * 10 seconds of the section's clock. Read only with the whole file
    // (ReadHistoryReport, ParseHistoryFile); empty in the entries of a listing. The writer writes these, and
    // sampleCount is then their number.
    QList<std::int32_t> samples;

    // Element by element: Qt 6.4's QList comparison hands a null pointer to memcmp for some empty lists.
    friend bool operator==(const PracticePace &a, const PracticePace &b)
    {
        return a.limitMinutes == b.limitMinutes && a.secondsUsed == b.secondsUsed && a.endWords == b.endWords &&
               a.sampleCount == b.sampleCount &&
               std::equal(a.samples.cbegin(), a.samples.cend(), b.samples.cbegin(), b.samples.cend());
    }
};

// The figures of a section's feedback as computed when the test ended, for the lists and charts that do not read
// the report. Decimals are kept as whole hundredths.
struct PracticeFigures
{
    std::int32_t rulesVersion = 1; // the version of the feedback's rules that computed them (1 to 9999)
    std::int32_t sentences = 0;
    std::optional<std::int32_t> mtldHundredths;       // MTLD x 100; none when no word repeats
    std::optional<std::int32_t> misspelled;           // how often unknown words occur; none: the dictionary was missing
    std::int32_t misspelledPer100WordsHundredths = 0; // misspelled per 100 words, x 100; 0 without a dictionary

    friend bool operator==(const PracticeFigures &, const PracticeFigures &) = default;
};

// The largest figures a file may hold: what a report of MaxHistoryFileBytes can give, MTLD and the rate capped
// where the writer caps them (an MTLD of 9,999,999.99 or more is kept as that).
inline constexpr std::int32_t MostHistoryMtldHundredths = 999999999;
inline constexpr std::int32_t MostHistoryPer100WordsHundredths = 999999999;
inline constexpr std::int32_t MostHistoryRulesVersion = 9999;

// The candidate's own rating of an essay: 0 to 6 in half points, kept as half points.
inline constexpr std::int8_t MostRatingHalfPoints = 12;

// One section of a kept test.
struct PracticeSection
{
    PracticeSection() = default;
    PracticeSection(std::int16_t topicNo, std::int32_t words, std::int32_t seconds)
        : topicNo(topicNo), words(words), seconds(seconds)
    {
    }

    std::int16_t topicNo = 0; // 0: the section was not taken (skipped, or the test ended before it)
    std::int32_t words = 0;
    std::int32_t seconds = 0; // time used

    // Kept since version 2 of the file, and only for a section taken; none in a file of version 1.
    std::optional<PracticeEssayPlace> essay;     // none: the report holds no essay of it (not written)
    std::optional<PracticePace> pace;            // none: the pace was not recorded
    std::optional<PracticeFigures> figures;      // none: no feedback was computed (not written)
    std::optional<std::int8_t> ratingHalfPoints; // the candidate's rating, 0 to MostRatingHalfPoints; none: unrated

    bool taken() const { return topicNo != 0; }
    friend bool operator==(const PracticeSection &, const PracticeSection &) = default;
};

// What the history knows of a test besides its report: when it ended, in which format, and what each section held.
struct PracticeHeader
{
    PracticeHeader() = default;
    PracticeHeader(QDateTime ended, PracticeSection issue, PracticeSection argument)
        : ended(std::move(ended)), issue(std::move(issue)), argument(std::move(argument))
    {
    }

    QDateTime ended; // the moment the Test Review built the report, with its offset from UTC
    PracticeSection issue;
    PracticeSection argument;
    TestFormat format = TestFormat::Classic; // the format the test ran in; Classic in a file of version 1
    std::int32_t fileVersion = 0;            // the version of the file it was read from (the writer ignores it)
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

// Reads the header at the start of a history file's bytes into `header` (without the samples of pace) and where
// the header ends into `headerEnd`. A header that is not whole, of a later version, or claims what the program
// never writes is refused.
HistoryProblem ParseHistoryHeader(QByteArrayView bytes, PracticeHeader &header, qsizetype &headerEnd);

// Reads the bytes of a history file: the header, with the samples of pace, into `header` and the report part, as
// it is in the file, into `reportUtf8`. Anything that is not a whole header of a known version (with its samples)
// followed by UTF-8 text is refused.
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
    // The essay of each section found at its place in the report (EssayAtPlace); none when the file gives no
    // place or the place is not in the report (a report changed by hand).
    std::optional<QString> issueEssay;
    std::optional<QString> argumentEssay;
};
HistoryReport ReadHistoryReport(const QString &folder, const QByteArray &nativeName);

// The text at `place` in the report part `reportUtf8`, its line breaks as LF, as it was in the essay box; none
// when the place lies beyond the report, cuts a character, or its bytes fail the place's check (a report changed
// by hand).
std::optional<QString> EssayAtPlace(QByteArrayView reportUtf8, const std::optional<PracticeEssayPlace> &place);

// Keeps the candidate's rating of one section of a kept test (`halfPoints` 0 to MostRatingHalfPoints; none takes
// the rating away): the file of `nativeName` in `folder` is replaced atomically under the same name, its rating
// line changed and every other byte as it was. A file of version 1 becomes a file of this version, its report
// part as it was. Fails, with the file unchanged, when it is no kept test of a readable version, the section was
// not taken, or the write fails.
FileResult<void> SetHistoryRating(const QString &folder, const QByteArray &nativeName, bool argument,
                                  std::optional<std::int8_t> halfPoints);

// How many files the history has opened for reading since the program started (for tests of the listing).
std::int64_t HistoryFileReadsForTesting();

// Removes one entry of the history folder `folder` by the bytes of its name: a file or a link itself (never what a
// link points to), or an empty folder. An entry already gone fails with FileError::Kind::Missing.
FileResult<void> DeleteHistoryFile(const QString &folder, const QByteArray &nativeName);

} // namespace ixo
