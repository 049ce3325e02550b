// The practice history: one file per finished test in review/history beside the program.
//
// File format, version 2. UTF-8 text with CR LF line breaks, written when the Test Review opens and afterwards
// changed only where the candidate rates an essay (the rating lines; the file is replaced whole, everything else
// as it was). A header in ASCII, the same in every language, then an empty line; the samples of pace, then an
// empty line; then the report exactly as the Test Review built it (its line breaks as CR LF), up to the end of the
// file with nothing added:
//
//     IXO practice history 2
//     ended 2007-08-16T14:05:09+02:00
//     format today
//     issue topic 12 words 312 seconds 1799
//     argument none
//     issue essay 160 1843 check 3f0c9a51d2e47b86
//     issue pace limit 30 used 1799 end 312 samples 179
//     issue figures rules 1 sentences 18 mtld 7241 misspelled 3 rate 96
//     issue rating 9
//     argument essay none
//     argument pace none
//     argument figures none
//     argument rating none
//
//     issue samples 0 0 4 11 ...
//
//     TOPIC: ISSUE12 - ...
//
// Line 1 names the kind of file and the version of its format. Line 2 is the moment the test ended (when the
// Test Review built its report) in ISO 8601, local time with its offset from UTC ("Z" for UTC). Line 3 is the
// format the test ran in: "classic", "2011-2023" or "today". Lines 4 and 5 hold one section each: "topic", the
// topic number (1 to 32767), "words", the words counted, "seconds", the time used; or "none" for a section not
// taken. Every number of the file is decimal, without sign or leading zeros.
//
// Then four lines for each section, the Issue section's first, each "none" after its name where there is nothing
// to say (always for a section not taken):
//   - "essay", where its essay is in the report: the first byte and the length in bytes, counted from the first
//     byte of the report, then "check" and the first 8 bytes of the SHA-256 of those bytes in 16 hexadecimal
//     digits (small letters). The essay is exactly the text of the essay box, line breaks as CR LF; bytes that
//     fail the check (a report changed by hand) are no essay of the test.
//   - "pace": "limit", the time limit in minutes (1 to 999, "none" for unlimited), "used", the section's clock in
//     seconds when it ended, "end", the words then, "samples", how many samples follow below the header.
//   - "figures", the feedback's figures as computed when the test ended: "rules", the version of the rules that
//     computed them; "sentences"; "mtld", MTLD in hundredths, "none" when no word repeats; "misspelled", how often
//     unknown words occur, and "rate", that per 100 words in hundredths, both "none" when no dictionary could be
//     used.
//   - "rating": the candidate's own rating in half points, 0 to 12 (0 to 6).
// The samples of pace follow the header, one line per section with a pace, in the order of the sections: the
// section's name, "samples", and the words in the box at every 10 seconds of its clock, as many as its pace line
// says (none at all is a line of the two words). The list reads the header alone, never the samples.
//
// Version 1 (read, never written) has lines 1, 2, 4 and 5 alone, then the empty line and the report: a test of
// the Classic format, its pace not recorded, no figures, no places of its essays, no rating.
//
// A header that claims what the program cannot write (more words or seconds than MostHistoryWords,
// MostHistorySeconds, more samples than MostHistoryPaceSamples, a rating beyond 12, figures for a section not
// taken) is no header of ours. A place beyond the report is not refused: a report changed by hand still reads,
// and its essays are then not found. A reader takes a file whose first line names a higher version as a file of a
// later program and shows nothing of it. The list reads the header alone, from the first HeaderBytes of each
// file; the samples and the report are read when the test is shown. LF alone is accepted at the end of a line,
// so a file re-saved by an editor that changes line breaks still reads.
#include "data/history_file.h"

#include "data/atomic_file.h"
#include "data/file_descriptor.h"
#include "data/file_error.h"
#include "data/line_breaks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ixo {

namespace {

const QByteArray Kind = QByteArrayLiteral("IXO practice history ");
constexpr int Version = 2;
constexpr int MostCopiesInOneSecond = 9999;

std::atomic<std::int64_t> fileReads = 0;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray sectionLine(const char *word, const PracticeSection &section)
{
    QByteArray line(word);
    if (!section.taken())
        return line + " none\r\n";
    return line + " topic " + QByteArray::number(section.topicNo) + " words " + QByteArray::number(section.words) +
           " seconds " + QByteArray::number(section.seconds) + "\r\n";
}

QByteArray numberOrNone(const std::optional<std::int32_t> &value)
{
    return value ? QByteArray::number(*value) : QByteArrayLiteral("none");
}

// The four lines of what a section kept besides its words and time (version 2).
QByteArray keptLines(const char *word, const PracticeSection &section)
{
    const QByteArray name(word);
    QByteArray lines = name + " essay ";
    lines += section.essay ? QByteArray::number(section.essay->start) + ' ' + QByteArray::number(section.essay->bytes) +
                                 " check " + QByteArray::number(section.essay->check, 16).rightJustified(16, '0')
                           : QByteArrayLiteral("none");
    lines += "\r\n" + name + " pace ";
    if (const auto &pace = section.pace)
        lines += "limit " +
                 numberOrNone(pace->limitMinutes < 0 ? std::nullopt : std::optional<std::int32_t>(pace->limitMinutes)) +
                 " used " + QByteArray::number(pace->secondsUsed) + " end " + QByteArray::number(pace->endWords) +
                 " samples " + QByteArray::number(pace->samples.size());
    else
        lines += "none";
    lines += "\r\n" + name + " figures ";
    if (const auto &figures = section.figures)
        lines += "rules " + QByteArray::number(figures->rulesVersion) + " sentences " +
                 QByteArray::number(figures->sentences) + " mtld " + numberOrNone(figures->mtldHundredths) +
                 " misspelled " + numberOrNone(figures->misspelled) + " rate " +
                 (figures->misspelled ? QByteArray::number(figures->misspelledPer100WordsHundredths)
                                      : QByteArrayLiteral("none"));
    else
        lines += "none";
    lines +=
        "\r\n" + name + " rating " +
        numberOrNone(section.ratingHalfPoints ? std::optional<std::int32_t>(*section.ratingHalfPoints) : std::nullopt) +
        "\r\n";
    return lines;
}

QByteArray samplesLine(const char *word, const PracticePace &pace)
{
    QByteArray line(word);
    line += " samples";
    line.reserve(line.size() + pace.samples.size() * 5 + 2);
    for (const std::int32_t sample : pace.samples)
        line += ' ' + QByteArray::number(sample);
    return line + "\r\n";
}

// A decimal number as the header writes it: digits only, no leading zero, at most `most`.
std::optional<std::int64_t> headerNumber(QByteArrayView text, std::int64_t most)
{
    if (text.isEmpty() || text.size() > 10 || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > most)
        return std::nullopt;
    return value;
}

// A number within `most` into `value`, or "none" (an empty `value`); false for anything else.
bool numberOrNone(QByteArrayView text, std::int32_t most, std::optional<std::int32_t> &value)
{
    value.reset();
    if (text == "none")
        return true;
    const auto number = headerNumber(text, most);
    if (number)
        value = static_cast<std::int32_t>(*number);
    return number.has_value();
}

// The words of a line, split at single spaces without copying; -1 when there are more than `most`.
template <int Most> int splitWords(QByteArrayView line, QByteArrayView (&parts)[Most])
{
    int count = 0;
    qsizetype from = 0;
    while (true) {
        if (count == Most)
            return -1;
        const qsizetype space = line.indexOf(' ', from);
        parts[count++] = line.sliced(from, (space < 0 ? line.size() : space) - from);
        if (space < 0)
            return count;
        from = space + 1;
    }
}

bool parseSection(QByteArrayView line, const char *word, PracticeSection &section)
{
    QByteArrayView parts[7];
    const int count = splitWords(line, parts);
    if (count < 0 || parts[0] != QByteArrayView(word))
        return false;
    if (count == 2 && parts[1] == "none") {
        section = {};
        return true;
    }
    if (count != 7 || parts[1] != "topic" || parts[3] != "words" || parts[5] != "seconds")
        return false;
    const auto topic = headerNumber(parts[2], std::numeric_limits<std::int16_t>::max());
    const auto words = headerNumber(parts[4], MostHistoryWords);
    const auto seconds = headerNumber(parts[6], MostHistorySeconds);
    if (!topic || *topic == 0 || !words || !seconds)
        return false;
    section.topicNo = static_cast<std::int16_t>(*topic);
    section.words = static_cast<std::int32_t>(*words);
    section.seconds = static_cast<std::int32_t>(*seconds);
    return true;
}

// "<word> <what> none", or the line's words after "<word> <what>" into `parts`; -1 for a line of anything else.
template <int Most> int keptLine(QByteArrayView line, const char *word, const char *what, QByteArrayView (&parts)[Most])
{
    const int count = splitWords(line, parts);
    if (count < 3 || parts[0] != QByteArrayView(word) || parts[1] != QByteArrayView(what))
        return -1;
    if (count == 3 && parts[2] == "none")
        return 0;
    return count;
}

bool parseEssay(QByteArrayView line, const char *word, std::optional<PracticeEssayPlace> &essay)
{
    QByteArrayView parts[6];
    const int count = keptLine(line, word, "essay", parts);
    if (count == 0) {
        essay.reset();
        return true;
    }
    if (count != 6 || parts[4] != "check" || parts[5].size() != 16)
        return false;
    const auto start = headerNumber(parts[2], MaxHistoryFileBytes);
    const auto bytes = headerNumber(parts[3], MaxHistoryFileBytes);
    if (!start || !bytes || *start + *bytes > MaxHistoryFileBytes)
        return false;
    // Sixteen hexadecimal digits, small letters, as written.
    std::uint64_t check = 0;
    for (const char c : parts[5]) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        check = check << 4 | static_cast<std::uint64_t>(digit);
    }
    essay = PracticeEssayPlace{static_cast<std::int32_t>(*start), static_cast<std::int32_t>(*bytes), check};
    return true;
}

bool parsePace(QByteArrayView line, const char *word, std::optional<PracticePace> &pace)
{
    QByteArrayView parts[11];
    const int count = keptLine(line, word, "pace", parts);
    if (count == 0) {
        pace.reset();
        return true;
    }
    if (count != 10 || parts[2] != "limit" || parts[4] != "used" || parts[6] != "end" || parts[8] != "samples")
        return false;
    std::optional<std::int32_t> limit;
    const bool limitRead = numberOrNone(parts[3], MostHistoryLimitMinutes, limit);
    const auto used = headerNumber(parts[5], MostHistorySeconds);
    const auto end = headerNumber(parts[7], MostHistoryWords);
    const auto samples = headerNumber(parts[9], MostHistoryPaceSamples);
    if (!limitRead || limit == 0 || !used || !end || !samples)
        return false;
    PracticePace read;
    read.limitMinutes = limit ? static_cast<std::int16_t>(*limit) : std::int16_t(-1);
    read.secondsUsed = static_cast<std::int32_t>(*used);
    read.endWords = static_cast<std::int32_t>(*end);
    read.sampleCount = static_cast<std::int32_t>(*samples);
    pace = std::move(read);
    return true;
}

bool parseFigures(QByteArrayView line, const char *word, std::optional<PracticeFigures> &figures)
{
    QByteArrayView parts[13];
    const int count = keptLine(line, word, "figures", parts);
    if (count == 0) {
        figures.reset();
        return true;
    }
    if (count != 12 || parts[2] != "rules" || parts[4] != "sentences" || parts[6] != "mtld" ||
        parts[8] != "misspelled" || parts[10] != "rate")
        return false;
    const auto rules = headerNumber(parts[3], MostHistoryRulesVersion);
    const auto sentences = headerNumber(parts[5], MostHistoryWords);
    PracticeFigures read;
    std::optional<std::int32_t> rate;
    if (!numberOrNone(parts[7], MostHistoryMtldHundredths, read.mtldHundredths) ||
        !numberOrNone(parts[9], MostHistoryWords, read.misspelled) ||
        !numberOrNone(parts[11], MostHistoryPer100WordsHundredths, rate))
        return false;
    // The rate is there exactly when the count is: both come from the dictionary.
    if (!rules || *rules == 0 || !sentences || read.misspelled.has_value() != rate.has_value())
        return false;
    read.rulesVersion = static_cast<std::int32_t>(*rules);
    read.sentences = static_cast<std::int32_t>(*sentences);
    read.misspelledPer100WordsHundredths = rate.value_or(0);
    figures = read;
    return true;
}

bool parseRating(QByteArrayView line, const char *word, std::optional<std::int8_t> &rating)
{
    QByteArrayView parts[4];
    const int count = keptLine(line, word, "rating", parts);
    if (count == 0) {
        rating.reset();
        return true;
    }
    const auto value = count == 3 ? headerNumber(parts[2], MostRatingHalfPoints) : std::nullopt;
    if (!value)
        return false;
    rating = static_cast<std::int8_t>(*value);
    return true;
}

// The samples line of a section: exactly `count` numbers, each a word count the program can write.
bool parseSamples(QByteArrayView line, const char *word, std::int32_t count, QList<std::int32_t> &samples)
{
    const QByteArrayView head = QByteArrayView(word);
    if (!line.startsWith(head) || !line.sliced(head.size()).startsWith(" samples"))
        return false;
    qsizetype pos = head.size() + 8;
    samples.clear();
    samples.reserve(count);
    while (pos < line.size()) {
        if (line.at(pos) != ' ' || samples.size() == count)
            return false;
        const qsizetype from = pos + 1;
        qsizetype to = from;
        while (to < line.size() && line.at(to) != ' ')
            ++to;
        const auto sample = headerNumber(line.sliced(from, to - from), MostHistoryWords);
        if (!sample)
            return false;
        samples.append(static_cast<std::int32_t>(*sample));
        pos = to;
    }
    return samples.size() == count;
}

const char *formatWord(TestFormat format)
{
    switch (format) {
    case TestFormat::Today:
        return "today";
    case TestFormat::From2011:
        return "2011-2023";
    case TestFormat::Classic:
        break;
    }
    return "classic";
}

std::optional<TestFormat> formatFromWord(QByteArrayView word)
{
    for (const TestFormat format : {TestFormat::Classic, TestFormat::From2011, TestFormat::Today})
        if (word == QByteArrayView(formatWord(format)))
            return format;
    return std::nullopt;
}

// A header line is short; a file without a line break near its start is no history file.
constexpr qsizetype LongestHeaderLine = 200;
// The header of this version is fourteen lines: the first bytes of a file hold it whole.
constexpr qsizetype HeaderBytes = 14 * (LongestHeaderLine + 2);

// The next header line from `pos`, without its line break; nullopt when no line break follows.
std::optional<QByteArrayView> nextLine(QByteArrayView bytes, qsizetype &pos)
{
    const qsizetype end = bytes.indexOf('\n', pos);
    if (end < 0 || end - pos > LongestHeaderLine)
        return std::nullopt;
    QByteArrayView line = bytes.sliced(pos, end - pos);
    if (line.endsWith('\r'))
        line.chop(1);
    pos = end + 1;
    return line;
}

// Digits at `text[from, from + count)` as a number; -1 when any is no digit.
int digits(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The end moment as the writer writes it ("2007-08-16T14:05:09+02:00", or "Z" for UTC), read without Qt's
// general parser, which takes most of the time of a long listing; any other form goes to that parser.
QDateTime endedMoment(QByteArrayView text)
{
    if ((text.size() == 20 && text.at(19) == 'Z') ||
        (text.size() == 25 && (text.at(19) == '+' || text.at(19) == '-') && text.at(22) == ':')) {
        // A field that is not all digits reads as -1, and QDate takes a year of -1: such a text goes to the
        // general parser, which refuses it.
        const int year = digits(text, 0, 4);
        if (year >= 0 && text.at(4) == '-' && text.at(7) == '-' && text.at(10) == 'T' && text.at(13) == ':' &&
            text.at(16) == ':') {
            const QDate date(year, digits(text, 5, 2), digits(text, 8, 2));
            const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
            if (!date.isValid() || !time.isValid())
                return {};
            if (text.size() == 20)
                return QDateTime(date, time, Qt::UTC);
            const int hours = digits(text, 20, 2);
            const int minutes = digits(text, 23, 2);
            if (hours >= 0 && hours <= 14 && minutes >= 0 && minutes < 60) {
                const int offset = (hours * 3600 + minutes * 60) * (text.at(19) == '-' ? -1 : 1);
                return QDateTime(date, time, Qt::OffsetFromUTC, offset);
            }
        }
    }
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The copy number a history file's name gives and, when asked, the moment: an invalid moment for a name that
// gives none. The moment is read from the name only for a file whose header cannot say it.
struct NameOrder
{
    QDateTime ended;
    int copy = 1;
};

NameOrder nameOrder(const QString &fileName, bool withMoment)
{
    // One per thread: the listing reads its headers in two threads.
    thread_local const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2})-(\d{2})-(\d{2})(?: \((\d{1,4})\))?\.txt$)"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return {};
    NameOrder order;
    if (match.hasCaptured(7))
        order.copy = match.captured(7).toInt();
    if (withMoment) {
        const auto part = [&match](int n) { return match.capturedView(n).toInt(); };
        order.ended = QDateTime(QDate(part(1), part(2), part(3)), QTime(part(4), part(5), part(6)));
    }
    return order;
}

// How much of a file readEntry reads.
enum class Reading { Header, Whole };

// Reads one entry of the history folder, once, into `bytes`: its first HeaderBytes, or the whole file. Only an
// ordinary file is opened: a link is never followed and a pipe or a device never opened, so nothing can make the
// listing wait or touch another place. `type` is the entry's type as the folder listing gave it (DT_UNKNOWN when
// the file system gives none).
HistoryProblem readEntry(int folder, const char *name, unsigned char type, Reading reading, QByteArray &bytes,
                         QString &reason, struct stat *opened = nullptr)
{
    struct stat info
    {
    };
    if (type == DT_UNKNOWN) {
        if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            reason = SystemReason(errno);
            return HistoryProblem::CannotRead;
        }
        type = IFTODT(info.st_mode);
    }
    if (type == DT_LNK)
        return HistoryProblem::Link;
    if (type == DT_DIR)
        return HistoryProblem::Folder;
    if (type != DT_REG)
        return HistoryProblem::NotAReport;

    ++fileReads;
    // O_NOFOLLOW and O_NONBLOCK: should the entry have been replaced by a link or a pipe since it was listed.
    const FileDescriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        if (errno == ELOOP)
            return HistoryProblem::Link;
        reason = SystemReason(errno);
        return HistoryProblem::CannotRead;
    }
    if (::fstat(fd.get(), &info) != 0) {
        reason = SystemReason(errno);
        return HistoryProblem::CannotRead;
    }
    if (opened)
        *opened = info;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? HistoryProblem::Folder : HistoryProblem::NotAReport;
    if (info.st_size > MaxHistoryFileBytes)
        return HistoryProblem::TooLarge;

    if (reading == Reading::Header) {
        bytes.resize(HeaderBytes);
        qsizetype total = 0;
        while (total < bytes.size()) {
            const ssize_t got = ::read(fd.get(), bytes.data() + total, static_cast<size_t>(bytes.size() - total));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                reason = SystemReason(errno);
                return HistoryProblem::CannotRead;
            }
            if (got == 0)
                break;
            total += got;
        }
        bytes.truncate(total);
        return HistoryProblem::None;
    }

    // Read to the end, whatever size the look above gave: the file may have grown since.
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > MaxHistoryFileBytes)
                return HistoryProblem::TooLarge;
            bytes.resize(std::min<qsizetype>(total * 2, MaxHistoryFileBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = SystemReason(errno);
            return HistoryProblem::CannotRead;
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > MaxHistoryFileBytes)
        return HistoryProblem::TooLarge;
    bytes.truncate(total);
    return HistoryProblem::None;
}

// The index of the history folder: the header of every kept test with what identifies the file it was read from,
// so that a listing reads one file and looks at the others without opening them. It is the listing's own copy,
// rebuilt from the files: a header is taken from it only for a file whose identity is unchanged (the same inode,
// size, and times of the last change of its content and of the file itself, which no program can set back), and
// an index that does not read whole is no index. Format: IndexKind, then per file its name, the identity and the
// header bytes, each number as 8 bytes, little-endian, each string with its length before it.
// The kind names the version of the history files whose headers it holds: an index of an earlier version is no
// index, and the listing reads every file again.
const QByteArray IndexKind = QByteArrayLiteral("IXO history index 2\n");
constexpr qint64 MostIndexBytes = 64 * 1024 * 1024;

struct FileIdentity
{
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

FileIdentity identityOf(const struct stat &info)
{
    return {static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

struct Indexed
{
    FileIdentity identity;
    QByteArray header; // the file's first bytes, up to the end of its header
};

void putNumber(QByteArray &out, std::uint64_t value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

QByteArray indexBytes(const std::vector<std::pair<QByteArray, Indexed>> &entries)
{
    QByteArray out = IndexKind;
    putNumber(out, entries.size());
    for (const auto &[name, indexed] : entries) {
        putNumber(out, static_cast<std::uint64_t>(name.size()));
        out += name;
        putNumber(out, indexed.identity.inode);
        putNumber(out, static_cast<std::uint64_t>(indexed.identity.size));
        putNumber(out, static_cast<std::uint64_t>(indexed.identity.modified));
        putNumber(out, static_cast<std::uint64_t>(indexed.identity.changed));
        putNumber(out, static_cast<std::uint64_t>(indexed.header.size()));
        out += indexed.header;
    }
    return out;
}

// The index as read; empty when there is none or it does not read whole.
QHash<QByteArray, Indexed> readIndex(int folder)
{
    QHash<QByteArray, Indexed> index;
    const FileDescriptor fd(::openat(folder, HistoryIndexName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info = {};
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MostIndexBytes)
        return index;
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return index;
        total += got;
    }
    qsizetype pos = IndexKind.size();
    bool whole = bytes.startsWith(IndexKind);
    const auto number = [&]() -> std::uint64_t {
        if (!whole || bytes.size() - pos < 8) {
            whole = false;
            return 0;
        }
        const auto value = qFromLittleEndian<std::uint64_t>(bytes.constData() + pos);
        pos += 8;
        return value;
    };
    const auto text = [&]() -> QByteArray {
        const std::uint64_t size = number();
        if (!whole || size > static_cast<std::uint64_t>(bytes.size() - pos)) {
            whole = false;
            return {};
        }
        const QByteArray out = bytes.mid(pos, static_cast<qsizetype>(size));
        pos += static_cast<qsizetype>(size);
        return out;
    };
    const std::uint64_t count = number();
    for (std::uint64_t i = 0; whole && i < count; ++i) {
        const QByteArray name = text();
        Indexed indexed;
        indexed.identity.inode = number();
        indexed.identity.size = static_cast<std::int64_t>(number());
        indexed.identity.modified = static_cast<std::int64_t>(number());
        indexed.identity.changed = static_cast<std::int64_t>(number());
        indexed.header = text();
        if (whole)
            index.insert(name, std::move(indexed));
    }
    if (!whole || pos != bytes.size())
        index.clear();
    return index;
}

bool entryExists(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(nativePath(path).constData(), &info) == 0; // a dangling link takes its name too
}

} // namespace

QString HistoryFileName(const QDateTime &ended, int copy)
{
    QString name = ended.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    if (copy > 1)
        name += QStringLiteral(" (%1)").arg(copy);
    return name + QStringLiteral(".txt");
}

QByteArray HistoryFileBytes(const PracticeRecord &record)
{
    const PracticeHeader &header = record.header;
    const QDateTime &ended = header.ended;
    QByteArray bytes = Kind + QByteArray::number(Version) + "\r\n";
    bytes += "ended " + ended.toOffsetFromUtc(ended.offsetFromUtc()).toString(Qt::ISODate).toLatin1() + "\r\n";
    bytes += QByteArray("format ") + formatWord(header.format) + "\r\n";
    bytes += sectionLine("issue", header.issue);
    bytes += sectionLine("argument", header.argument);
    // A section not taken keeps nothing more, whatever the record holds.
    bytes += keptLines("issue", header.issue.taken() ? header.issue : PracticeSection{});
    bytes += keptLines("argument", header.argument.taken() ? header.argument : PracticeSection{});
    bytes += "\r\n";
    if (header.issue.taken() && header.issue.pace)
        bytes += samplesLine("issue", *header.issue.pace);
    if (header.argument.taken() && header.argument.pace)
        bytes += samplesLine("argument", *header.argument.pace);
    bytes += "\r\n";
    bytes += WithCrLf(record.report).toUtf8();
    return bytes;
}

HistoryProblem ParseHistoryHeader(QByteArrayView bytes, PracticeHeader &header, qsizetype &headerEnd)
{
    qsizetype pos = 0;
    const auto first = nextLine(bytes, pos);
    if (!first || !first->startsWith(Kind))
        return HistoryProblem::NotAReport;
    const auto version = headerNumber(first->sliced(Kind.size()), std::numeric_limits<std::int32_t>::max());
    if (!version || *version == 0)
        return HistoryProblem::NotAReport;
    if (*version > Version)
        return HistoryProblem::NewerFormat;

    PracticeHeader read;
    read.fileVersion = static_cast<std::int32_t>(*version);
    const auto ended = nextLine(bytes, pos);
    if (!ended || !ended->startsWith("ended "))
        return HistoryProblem::NotAReport;
    read.ended = endedMoment(ended->sliced(6));
    if (!read.ended.isValid())
        return HistoryProblem::NotAReport;
    if (*version >= 2) {
        const auto format = nextLine(bytes, pos);
        if (!format || !format->startsWith("format "))
            return HistoryProblem::NotAReport;
        const auto known = formatFromWord(format->sliced(7));
        if (!known)
            return HistoryProblem::NotAReport;
        read.format = *known;
    }
    const auto issue = nextLine(bytes, pos);
    if (!issue || !parseSection(*issue, "issue", read.issue))
        return HistoryProblem::NotAReport;
    const auto argument = nextLine(bytes, pos);
    if (!argument || !parseSection(*argument, "argument", read.argument))
        return HistoryProblem::NotAReport;
    if (*version >= 2) {
        for (const auto &[word, section] :
             {std::pair<const char *, PracticeSection *>{"issue", &read.issue}, {"argument", &read.argument}}) {
            const auto essay = nextLine(bytes, pos);
            if (!essay || !parseEssay(*essay, word, section->essay))
                return HistoryProblem::NotAReport;
            const auto pace = nextLine(bytes, pos);
            if (!pace || !parsePace(*pace, word, section->pace))
                return HistoryProblem::NotAReport;
            const auto figures = nextLine(bytes, pos);
            if (!figures || !parseFigures(*figures, word, section->figures))
                return HistoryProblem::NotAReport;
            const auto rating = nextLine(bytes, pos);
            if (!rating || !parseRating(*rating, word, section->ratingHalfPoints))
                return HistoryProblem::NotAReport;
            // A section not taken has nothing to keep: the writer never says otherwise.
            if (!section->taken() && (section->essay || section->pace || section->figures || section->ratingHalfPoints))
                return HistoryProblem::NotAReport;
        }
    }
    const auto empty = nextLine(bytes, pos);
    if (!empty || !empty->isEmpty())
        return HistoryProblem::NotAReport;
    header = read;
    headerEnd = pos;
    return HistoryProblem::None;
}

HistoryProblem ParseHistoryFile(const QByteArray &bytes, PracticeHeader &header, QByteArray &reportUtf8)
{
    PracticeHeader read;
    qsizetype pos = 0;
    if (const HistoryProblem problem = ParseHistoryHeader(bytes, read, pos); problem != HistoryProblem::None)
        return problem;
    if (read.fileVersion >= 2) {
        // The samples of each section with a pace, then an empty line; a samples line has no length limit but
        // the file's.
        const auto longLine = [&bytes, &pos]() -> std::optional<QByteArrayView> {
            const qsizetype end = bytes.indexOf('\n', pos);
            if (end < 0)
                return std::nullopt;
            QByteArrayView line = QByteArrayView(bytes).sliced(pos, end - pos);
            if (line.endsWith('\r'))
                line.chop(1);
            pos = end + 1;
            return line;
        };
        for (const auto &[word, section] :
             {std::pair<const char *, PracticeSection *>{"issue", &read.issue}, {"argument", &read.argument}}) {
            if (!section->pace)
                continue;
            const auto line = longLine();
            if (!line || !parseSamples(*line, word, section->pace->sampleCount, section->pace->samples))
                return HistoryProblem::NotAReport;
        }
        const auto empty = longLine();
        if (!empty || !empty->isEmpty())
            return HistoryProblem::NotAReport;
    }
    QByteArray report = bytes.mid(pos);
    if (!QByteArrayView(report).isValidUtf8()) // a character cut at the end is invalid too
        return HistoryProblem::NotAReport;
    header = std::move(read);
    reportUtf8 = std::move(report);
    return HistoryProblem::None;
}

std::uint64_t EssayCheck(QByteArrayView essayUtf8)
{
    const QByteArray hash = QCryptographicHash::hash(essayUtf8, QCryptographicHash::Sha256);
    return qFromBigEndian<std::uint64_t>(hash.constData());
}

std::optional<QString> EssayAtPlace(QByteArrayView reportUtf8, const std::optional<PracticeEssayPlace> &place)
{
    if (!place || place->start > reportUtf8.size() || place->bytes > reportUtf8.size() - place->start)
        return std::nullopt;
    // Within a whole report of valid UTF-8 a slice is valid exactly when it neither starts nor ends inside a
    // character: the bytes at both of its ends must not be continuation bytes.
    const auto startsCharacter = [&reportUtf8](qsizetype at) {
        return at == reportUtf8.size() || (static_cast<unsigned char>(reportUtf8.at(at)) & 0xC0) != 0x80;
    };
    if (!startsCharacter(place->start) || !startsCharacter(place->start + place->bytes))
        return std::nullopt;
    const QByteArrayView essay = reportUtf8.sliced(place->start, place->bytes);
    if (!essay.isValidUtf8() || EssayCheck(essay) != place->check)
        return std::nullopt;
    return WithLineBreaks(QString::fromUtf8(essay), u"\n");
}

std::optional<QString> FreeHistoryFilePath(const QString &folder, const QDateTime &ended)
{
    // Only this program writes here, once per finished test, so no other writer takes the name between the look
    // and the write.
    for (int copy = 1; copy <= MostCopiesInOneSecond; ++copy) {
        const QString path = QDir(folder).filePath(HistoryFileName(ended, copy));
        if (!entryExists(path))
            return path;
    }
    return std::nullopt;
}

QList<HistoryEntry> ReadHistoryFolder(const QString &folderPath)
{
    // The folder is listed and its files opened through one descriptor, so every name means the same folder.
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(nativePath(folderPath).constData()), &::closedir);
    if (!folder)
        return {}; // no history yet

    struct Listed
    {
        HistoryEntry entry;
        qint64 order; // milliseconds since the epoch of the end; lowest for a name that gives no moment
        int copy;
        unsigned char type;
        bool changed = false; // read from the file, not taken from the index
        Indexed indexed;      // what the index keeps of a kept test
    };
    std::vector<Listed> listed;
    while (const dirent *found = ::readdir(folder.get())) {
        const char *name = found->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // A write of the history under way, or one a kill cut short: removed at start, never a test.
        if (!TemporaryFileTarget(QByteArrayView(name)).isEmpty() || std::strcmp(name, HistoryIndexName) == 0)
            continue;
        Listed item{{}, std::numeric_limits<qint64>::min(), 1, found->d_type, false, {}};
        item.entry.nativeName = QByteArray(name);
        listed.push_back(std::move(item));
    }

    // A kept test whose file is unchanged since the last listing is taken from the index without opening it; any
    // other entry is read. The system's calls take far more time than this program's work: a long history is
    // looked at in two halves side by side.
    const int dir = ::dirfd(folder.get());
    const QHash<QByteArray, Indexed> index = readIndex(dir);
    const auto readHeaders = [dir, &index](Listed *from, Listed *to) {
        QByteArray buffer; // one buffer for every header read
        for (Listed *item = from; item != to; ++item) {
            HistoryEntry &entry = item->entry;
            entry.fileName = QFile::decodeName(entry.nativeName);
            struct stat info = {};
            const auto cached = index.constFind(entry.nativeName);
            bool fromIndex = false;
            if (cached != index.constEnd() && (item->type == DT_REG || item->type == DT_UNKNOWN) &&
                ::fstatat(dir, entry.nativeName.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode) && identityOf(info) == cached->identity) {
                qsizetype headerEnd = 0;
                entry.problem = ParseHistoryHeader(cached->header, entry.header, headerEnd);
                fromIndex = entry.readable() && headerEnd == cached->header.size();
            }
            if (fromIndex) {
                item->indexed = *cached;
            } else {
                info = {};
                entry.problem = readEntry(dir, entry.nativeName.constData(), item->type, Reading::Header, buffer,
                                          entry.reason, &info);
                qsizetype headerEnd = 0;
                if (entry.readable())
                    entry.problem = ParseHistoryHeader(buffer, entry.header, headerEnd);
                if (entry.readable()) // the header alone: never the samples that follow it
                    item->indexed = Indexed{identityOf(info), buffer.first(headerEnd)};
                item->changed = true;
            }
            const NameOrder fromName = nameOrder(entry.fileName, !entry.readable());
            item->copy = fromName.copy;
            if (entry.readable())
                item->order = entry.header.ended.toMSecsSinceEpoch();
            else if (fromName.ended.isValid())
                item->order = fromName.ended.toMSecsSinceEpoch();
        }
    };
    constexpr std::size_t OneReaderUpTo = 500;
    Listed *const first = listed.data();
    Listed *const last = first + listed.size();
    if (listed.size() <= OneReaderUpTo) {
        readHeaders(first, last);
    } else {
        Listed *const middle = first + listed.size() / 2;
        std::thread other(readHeaders, middle, last);
        readHeaders(first, middle);
        other.join();
    }

    // The index written again when a file was read or one of it is gone: quickly, as it is only ever a copy.
    qsizetype keptTests = 0;
    bool changed = false;
    for (const Listed &item : listed) {
        changed = changed || item.changed;
        keptTests += item.entry.readable();
    }
    if (changed || keptTests != index.size()) {
        std::vector<std::pair<QByteArray, Indexed>> fresh;
        fresh.reserve(static_cast<std::size_t>(keptTests));
        for (const Listed &item : listed)
            if (item.entry.readable())
                fresh.emplace_back(item.entry.nativeName, item.indexed);
        (void)WriteFileAtomically(QDir(folderPath).filePath(QString::fromLatin1(HistoryIndexName)), indexBytes(fresh),
                                  Durability::Quick);
    }

    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        if (a.order != b.order)
            return a.order > b.order;
        if (a.copy != b.copy)
            return a.copy > b.copy;
        return a.entry.nativeName > b.entry.nativeName;
    });

    QList<HistoryEntry> entries;
    entries.reserve(static_cast<qsizetype>(listed.size()));
    for (Listed &item : listed)
        entries.append(std::move(item.entry));
    return entries;
}

HistoryReport ReadHistoryReport(const QString &folderPath, const QByteArray &nativeName)
{
    HistoryReport report;
    const FileDescriptor folder(::open(nativePath(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        report.problem = HistoryProblem::CannotRead;
        report.reason = SystemReason(errno);
        return report;
    }
    QByteArray bytes;
    report.problem = readEntry(folder.get(), nativeName.constData(), DT_UNKNOWN, Reading::Whole, bytes, report.reason);
    QByteArray utf8;
    if (report.problem == HistoryProblem::None)
        report.problem = ParseHistoryFile(bytes, report.header, utf8);
    if (report.problem == HistoryProblem::None) {
        report.text = QString::fromUtf8(utf8);
        report.issueEssay = EssayAtPlace(utf8, report.header.issue.essay);
        report.argumentEssay = EssayAtPlace(utf8, report.header.argument.essay);
    }
    return report;
}

FileResult<void> SetHistoryRating(const QString &folderPath, const QByteArray &nativeName, bool argument,
                                  std::optional<std::int8_t> halfPoints)
{
    const QString name = QFile::decodeName(nativeName);
    const auto refused = [&name](const QString &why) {
        return Fail(FileError{FileError::Kind::Damaged, QStringLiteral("%1: %2").arg(name, why)});
    };
    if (halfPoints && (*halfPoints < 0 || *halfPoints > MostRatingHalfPoints))
        return refused(QStringLiteral("a rating goes from 0 to 6 in half points"));
    if (nativeName.isEmpty() || nativeName.contains('/') || nativeName == "." || nativeName == "..")
        return refused(QStringLiteral("no file of the history folder"));
    const FileDescriptor folder(::open(nativePath(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return Fail(FileError::fromErrno(errno));
    QByteArray bytes;
    QString reason;
    if (const HistoryProblem problem =
            readEntry(folder.get(), nativeName.constData(), DT_UNKNOWN, Reading::Whole, bytes, reason);
        problem != HistoryProblem::None)
        return refused(problem == HistoryProblem::CannotRead ? reason : QStringLiteral("not a kept test"));
    PracticeHeader header;
    QByteArray report;
    if (ParseHistoryFile(bytes, header, report) != HistoryProblem::None)
        return refused(QStringLiteral("not a kept test"));
    PracticeSection &section = argument ? header.argument : header.issue;
    if (!section.taken())
        return refused(QStringLiteral("the section was not taken"));

    QByteArray rated;
    if (header.fileVersion < 2) {
        // The header of this version, then the report part as it was.
        section.ratingHalfPoints = halfPoints;
        rated = HistoryFileBytes({header, QString()}) + report;
    } else {
        // The one rating line replaced, up to its line break, which stays as it was.
        const QByteArray start = QByteArray("\n") + (argument ? "argument" : "issue") + " rating ";
        qsizetype headerEnd = 0;
        PracticeHeader listed;
        (void)ParseHistoryHeader(bytes, listed, headerEnd);
        const qsizetype at = bytes.indexOf(start);
        if (at < 0 || at >= headerEnd)
            return refused(QStringLiteral("not a kept test"));
        const qsizetype from = at + start.size();
        qsizetype to = bytes.indexOf('\n', from);
        if (to > from && bytes.at(to - 1) == '\r')
            --to;
        rated = bytes.first(from) + (halfPoints ? QByteArray::number(*halfPoints) : QByteArrayLiteral("none")) +
                bytes.sliced(to);
    }
    return WriteFileAtomically(QDir(folderPath).filePath(name), rated, Durability::Synced, Readers::OwnerOnly);
}

std::int64_t HistoryFileReadsForTesting()
{
    return fileReads;
}

FileResult<void> DeleteHistoryFile(const QString &folder, const QByteArray &nativeName)
{
    if (nativeName.isEmpty() || nativeName == "." || nativeName == ".." || nativeName.contains('/') ||
        nativeName.contains('\0'))
        return Fail(
            FileError{FileError::Kind::Missing,
                      QStringLiteral("%1 is no entry of the history folder").arg(QFile::decodeName(nativeName))});
    const QByteArray native = nativePath(folder) + '/' + nativeName;
    struct stat info
    {
    };
    if (::lstat(native.constData(), &info) != 0)
        return Fail(FileError::fromErrno(errno));
    const int result = S_ISDIR(info.st_mode) ? ::rmdir(native.constData()) : ::unlink(native.constData());
    if (result != 0)
        return Fail(FileError::fromErrno(errno));
    return {};
}

} // namespace ixo
