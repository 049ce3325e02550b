// The practice history: one file per finished test in review/history beside the program.
//
// File format, version 1. UTF-8 text with CR LF line breaks, written once when the Test Review opens and
// never changed by the program afterwards. A header of four lines in ASCII, the same in every language, then
// an empty line, then the report exactly as the Test Review built it (its line breaks as CR LF), up to the end
// of the file with nothing added:
//
//     IXO practice history 1
//     ended 2007-08-16T14:05:09+02:00
//     issue topic 12 words 312 seconds 2700
//     argument none
//
//     TOPIC: ISSUE12 - ...
//
// Line 1 names the kind of file and the version of its format. Line 2 is the moment the test ended (when the
// Test Review built its report) in ISO 8601, local time with its offset from UTC ("Z" for UTC). Lines 3 and 4
// hold one section each: "topic", the topic number (1 to 32767), "words", the words counted, "seconds", the
// time used, each a decimal number without sign or leading zeros; or "none" for a section not taken. The
// report is empty when no section had a word, so the header alone then tells what the test was.
//
// A header that claims more words or seconds than the program can write (MostHistoryWords, MostHistorySeconds) is
// no header of ours. A reader takes a file whose first line names a higher version as a file of a later program
// and shows nothing of it. The list reads the header alone, from the first HeaderBytes of each file; a report is
// read when it is shown. LF alone is accepted at the end of a header line, so a file re-saved by an editor that
// changes line breaks still reads.
#include "data/history_file.h"

#include "data/atomic_file.h"
#include "data/file_descriptor.h"
#include "data/file_error.h"
#include "data/line_breaks.h"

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
constexpr int Version = 1;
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

bool parseSection(QByteArrayView line, const char *word, PracticeSection &section)
{
    // The words of the line, split at single spaces without copying; more than seven is no section line.
    constexpr int MostParts = 7;
    QByteArrayView parts[MostParts + 1];
    int count = 0;
    qsizetype from = 0;
    while (count <= MostParts) {
        const qsizetype space = line.indexOf(' ', from);
        parts[count++] = line.sliced(from, (space < 0 ? line.size() : space) - from);
        if (space < 0)
            break;
        from = space + 1;
    }
    if (count > MostParts || parts[0] != QByteArrayView(word))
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

// A header line is short; a file without a line break near its start is no history file.
constexpr qsizetype LongestHeaderLine = 200;
// The header of this version is five lines: the first bytes of a file hold it whole.
constexpr qsizetype HeaderBytes = 5 * (LongestHeaderLine + 2);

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
const QByteArray IndexKind = QByteArrayLiteral("IXO history index 1\n");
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
    const QDateTime &ended = record.header.ended;
    QByteArray bytes = Kind + QByteArray::number(Version) + "\r\n";
    bytes += "ended " + ended.toOffsetFromUtc(ended.offsetFromUtc()).toString(Qt::ISODate).toLatin1() + "\r\n";
    bytes += sectionLine("issue", record.header.issue);
    bytes += sectionLine("argument", record.header.argument);
    bytes += "\r\n";
    bytes += WithCrLf(record.report).toUtf8();
    return bytes;
}

HistoryProblem ParseHistoryHeader(QByteArrayView bytes, PracticeHeader &header, qsizetype &reportStart)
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
    const auto ended = nextLine(bytes, pos);
    if (!ended || !ended->startsWith("ended "))
        return HistoryProblem::NotAReport;
    read.ended = endedMoment(ended->sliced(6));
    if (!read.ended.isValid())
        return HistoryProblem::NotAReport;
    const auto issue = nextLine(bytes, pos);
    if (!issue || !parseSection(*issue, "issue", read.issue))
        return HistoryProblem::NotAReport;
    const auto argument = nextLine(bytes, pos);
    if (!argument || !parseSection(*argument, "argument", read.argument))
        return HistoryProblem::NotAReport;
    const auto empty = nextLine(bytes, pos);
    if (!empty || !empty->isEmpty())
        return HistoryProblem::NotAReport;
    header = read;
    reportStart = pos;
    return HistoryProblem::None;
}

HistoryProblem ParseHistoryFile(const QByteArray &bytes, PracticeHeader &header, QByteArray &reportUtf8)
{
    PracticeHeader read;
    qsizetype reportStart = 0;
    if (const HistoryProblem problem = ParseHistoryHeader(bytes, read, reportStart); problem != HistoryProblem::None)
        return problem;
    QByteArray report = bytes.mid(reportStart);
    if (!QByteArrayView(report).isValidUtf8()) // a character cut at the end is invalid too
        return HistoryProblem::NotAReport;
    header = read;
    reportUtf8 = std::move(report);
    return HistoryProblem::None;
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
                qsizetype reportStart = 0;
                entry.problem = ParseHistoryHeader(cached->header, entry.header, reportStart);
                fromIndex = entry.readable() && reportStart == cached->header.size();
            }
            if (fromIndex) {
                item->indexed = *cached;
            } else {
                info = {};
                entry.problem = readEntry(dir, entry.nativeName.constData(), item->type, Reading::Header, buffer,
                                          entry.reason, &info);
                qsizetype reportStart = 0;
                if (entry.readable())
                    entry.problem = ParseHistoryHeader(buffer, entry.header, reportStart);
                if (entry.readable())
                    item->indexed = Indexed{identityOf(info), buffer.first(reportStart)};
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
    if (report.problem == HistoryProblem::None)
        report.text = QString::fromUtf8(utf8);
    return report;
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
