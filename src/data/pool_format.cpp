/*
 * Reads, writes and checks the fixed-length records of a topic pool file. Record n starts at (n -
 * 1) times the record length (410 bytes for Issue, 1000 otherwise) and holds a little-endian
 * Number, a text length, the text in a code page, then Sort for Issue and InUse, both right after
 * the text. EncodeRecord and DecodeRecord turn a TopicRecord into those bytes and back, and
 * ReadRecord and WriteRecord move them through ReadRecordBytes and the device. WriteRecord keeps
 * the old bytes first, so that restore can undo a failed write. Listing stops at the first record
 * not in use, while CheckPool reports faults record by record.
 */
#include "data/pool_format.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ixo {

namespace {

qint64 recordOffset(SectionKind kind, int n)
{
    // Record 1 is at byte 0; record 3 of a 1000-byte kind is at byte 2000.
    return qint64(n - 1) * RecordLength(kind);
}

FileError errorOf(const QIODevice &device)
{
    const QString reason = device.errorString();
    // A device that fails without a reason, or with Qt's "Unknown error", is taken to have stopped
    // taking bytes, which counts as Full.
    if (reason.isEmpty() || reason == u"Unknown error")
        return {FileError::Kind::Full, QStringLiteral("the device took no more bytes")};
    // A device gives the system's wording alone; a file adds what Qt made of it.
    FileError error{FileError::Kind::Other, reason};
    // The system's wording for a full disk, a full quota or a file too large also makes the error
    // Full.
    for (const int full : {ENOSPC, EDQUOT, EFBIG})
        if (reason == SystemReason(full))
            error.kind = FileError::Kind::Full;
    // For a file, Qt's own error kind is checked last and overrides the wording: ResourceError is
    // Full, PermissionsError is Refused.
    if (const auto *file = qobject_cast<const QFileDevice *>(&device)) {
        if (file->error() == QFileDevice::ResourceError)
            error.kind = FileError::Kind::Full;
        else if (file->error() == QFileDevice::PermissionsError)
            error.kind = FileError::Kind::Refused;
    }
    return error;
}

// Writes every byte of `bytes` at the device's position, part after part as the device takes them. Returns how
// many bytes it took; `failure` says why not all of them.
qint64 writeAll(QIODevice &device, const QByteArray &bytes, std::optional<FileError> &failure)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        // A write that takes nothing ends the loop; without this, a device taking 0 bytes would
        // loop forever.
        if (written <= 0) {
            failure = errorOf(device);
            break;
        }
        done += written;
    }
    return done;
}

// Pushes written bytes out of the program: a file is flushed to the system; a device that holds bytes back
// (bytesToWrite) is waited for until it has written them.
std::optional<FileError> pushOut(QIODevice &device)
{
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        if (!file->flush())
            return errorOf(device);
        return std::nullopt;
    }
    while (device.bytesToWrite() > 0) {
        // The wait has no time limit (-1).
        if (!device.waitForBytesWritten(-1))
            return errorOf(device);
    }
    return std::nullopt;
}

bool shrinkTo(QIODevice &device, qint64 size)
{
    // A device already no larger is left as it is. Only a file or a buffer can be cut; any other
    // device counts as a failure.
    if (device.size() <= size)
        return true;
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        return file->resize(size);
    if (auto *buffer = qobject_cast<QBuffer *>(&device)) {
        buffer->buffer().resize(size);
        return true;
    }
    return false;
}

// Puts back the old bytes at `offset` that a failed write of `written` may have changed, and the old size. Only
// the stretch where the two differ is written again.
bool restore(QIODevice &device, qint64 offset, const QByteArray &old, const QByteArray &written, qint64 oldSize)
{
    // Only the shorter length is compared. Example: old "abcdef" and written "abXdYf" give first 2
    // and last 5, so only "cde" is written back at offset + 2.
    const qsizetype length = std::min(old.size(), written.size());
    qsizetype first = 0;
    while (first < length && old.at(first) == written.at(first))
        ++first;
    qsizetype last = length;
    while (last > first && old.at(last - 1) == written.at(last - 1))
        --last;
    bool restored = true;
    if (first < last) {
        std::optional<FileError> failure;
        const QByteArray back = old.mid(first, last - first);
        restored = device.seek(offset + first) && writeAll(device, back, failure) == back.size() && !pushOut(device);
    }
    // Bytes written past the old end are removed by cutting back to oldSize, and this cut is made
    // even when rewriting the stretch failed.
    return shrinkTo(device, oldSize) && restored;
}

int textLength(const QByteArray &record)
{
    // The unsigned 16-bit length at byte 2; every caller hands in a record padded to full length,
    // so these bytes exist.
    return qFromLittleEndian<std::uint16_t>(record.constData() + 2);
}

// Record n, a cut-short one padded with zeros as the program reads it.
QByteArray paddedRecord(QIODevice &device, SectionKind kind, int n)
{
    QByteArray record = ReadRecordBytes(device, kind, n);
    // A record beyond the end reads as all zeros.
    record.append(RecordLength(kind) - record.size(), '\0');
    return record;
}

} // namespace

int RecordLength(SectionKind kind)
{
    // Issue records are 410 bytes long; records of any other kind are 1000.
    return kind == SectionKind::Issue ? 410 : 1000;
}

int MaxTextBytes(SectionKind kind)
{
    // Number, length and InUse take 6 bytes; an Issue record also holds Sort.
    return RecordLength(kind) - (kind == SectionKind::Issue ? 8 : 6);
}

QString PoolFileName(SectionKind kind)
{
    return kind == SectionKind::Issue ? QStringLiteral("issue.dat") : QStringLiteral("argue.dat");
}

QByteArray EncodeRecord(SectionKind kind, const TopicRecord &record, CodePage page)
{
    QByteArray bytes(RecordLength(kind), '\0');
    // Text longer than the record allows is cut to 402 bytes for Issue and 994 otherwise.
    const QByteArray text = EncodeText(record.Text, page).left(MaxTextBytes(kind));
    char *p = bytes.data();
    qToLittleEndian<std::int16_t>(record.Number, p);
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(text.size()), p + 2);
    std::memcpy(p + 4, text.constData(), static_cast<size_t>(text.size()));
    // Sort and InUse follow the text directly, so where they sit depends on its length: a 10-byte
    // Issue text puts Sort at 14 and InUse at 16.
    int offset = 4 + static_cast<int>(text.size());
    if (kind == SectionKind::Issue) {
        qToLittleEndian<std::int16_t>(record.Sort, p + offset);
        offset += 2;
    }
    qToLittleEndian<std::int16_t>(record.InUse, p + offset);
    return bytes;
}

TopicRecord DecodeRecord(SectionKind kind, const QByteArray &bytes, CodePage page)
{
    const int length = RecordLength(kind);
    QByteArray record = bytes.left(length);
    // Fewer bytes than a record, even none, are padded with zeros, so a missing record decodes
    // with Number and InUse 0 and an empty text.
    record.append(length - record.size(), '\0');
    const char *p = record.constData();
    auto int16At = [&](int offset) -> std::int16_t {
        // A field that would reach past the record reads as 0.
        if (offset + 2 > length)
            return 0;
        return qFromLittleEndian<std::int16_t>(p + offset);
    };
    TopicRecord out;
    out.Number = int16At(0);
    // A length beyond the record is clamped to the bytes after the 4-byte head; Sort and InUse
    // then fall outside the record and read as 0.
    const int textBytes = std::min<int>(textLength(record), length - 4);
    out.Text = DecodeText(record.mid(4, textBytes), page);
    int offset = 4 + textBytes;
    if (kind == SectionKind::Issue) {
        out.Sort = int16At(offset);
        offset += 2;
    }
    out.InUse = int16At(offset);
    return out;
}

QByteArray ReadRecordBytes(QIODevice &device, SectionKind kind, int n)
{
    const qint64 offset = recordOffset(kind, n);
    // A number below 1, a device that cannot be read, a record starting at or past the end, or a
    // failed seek all give empty bytes; a last record that is cut short gives only the bytes that
    // are there.
    if (n < 1 || !device.isReadable() || offset >= device.size() || !device.seek(offset))
        return {};
    return device.read(RecordLength(kind));
}

TopicRecord ReadRecord(QIODevice &device, SectionKind kind, int n, CodePage page)
{
    return DecodeRecord(kind, ReadRecordBytes(device, kind, n), page);
}

FileResult<void> WriteRecord(QIODevice &device, SectionKind kind, int n, const TopicRecord &record, CodePage page)
{
    if (n < 1)
        return Fail(FileError{FileError::Kind::Other, QStringLiteral("there is no record %1").arg(n)});
    if (!device.isWritable())
        return Fail(FileError{FileError::Kind::Refused, QStringLiteral("the pool is open for reading only")});
    const qint64 offset = recordOffset(kind, n);
    const qint64 oldSize = device.size();
    // The old bytes are read before anything is written. For a record beyond the end they are
    // empty, and restore then only cuts the device back to oldSize.
    const QByteArray old = ReadRecordBytes(device, kind, n);
    const QByteArray bytes = EncodeRecord(kind, record, page);

    std::optional<FileError> failure;
    qint64 taken = 0;
    if (!device.seek(offset)) {
        failure = errorOf(device);
    } else {
        taken = writeAll(device, bytes, failure);
        if (!failure)
            failure = pushOut(device);
    }
    if (!failure)
        return {};
    // restore gets only the bytes the device actually took, so it compares no further than the
    // write reached.
    if (!restore(device, offset, old, bytes.left(taken), oldSize))
        failure->reason += QStringLiteral("; the record could not be put back as it was (ixo-pool check names it)");
    return Fail(std::move(*failure));
}

void EnumerateRecords(QIODevice &device, SectionKind kind, CodePage page,
                      const std::function<void(int, const TopicRecord &)> &visit)
{
    // Numbering starts at 1. The walk ends at the first record whose InUse is not RecordInUse, and
    // the end of the device decodes with InUse 0.
    for (int n = 1;; ++n) {
        const TopicRecord record = ReadRecord(device, kind, n, page);
        if (record.InUse != RecordInUse)
            return;
        visit(n, record);
    }
}

QList<TopicRecord> ReadPoolTopics(QIODevice &device, SectionKind kind, CodePage page)
{
    QList<TopicRecord> topics;
    EnumerateRecords(device, kind, page, [&](int, const TopicRecord &record) { topics.append(record); });
    return topics;
}

FileResult<void> WritePoolTopics(QIODevice &device, SectionKind kind, const QList<TopicRecord> &topics, CodePage page)
{
    // Records are written one after another from the device's current position. They are
    // renumbered 1, 2, and so on in list order and marked in use, whatever Number and InUse they
    // held. Records written before a failure stay written.
    for (qsizetype i = 0; i < topics.size(); ++i) {
        TopicRecord record = topics.at(i);
        record.Number = static_cast<std::int16_t>(i + 1);
        record.InUse = RecordInUse;
        std::optional<FileError> failure;
        writeAll(device, EncodeRecord(kind, record, page), failure);
        if (failure)
            return Fail(std::move(*failure));
    }
    if (auto failure = pushOut(device))
        return Fail(std::move(*failure));
    return {};
}

QList<PoolProblem> CheckPool(QIODevice &device, SectionKind kind, CodePage page)
{
    QList<PoolProblem> problems;
    const int length = RecordLength(kind);
    const qint64 size = device.size();
    // Only whole records are checked, and the rest is reported once as cut short. For Issue, 1230
    // bytes are 3 whole records with nothing over; 1300 bytes are 3 records with 70 over, reported
    // as record 4.
    const qint64 whole = size / length;
    for (qint64 i = 0; i < whole; ++i) {
        const int n = static_cast<int>(i) + 1;
        const QByteArray record = paddedRecord(device, kind, n);
        const int textBytes = textLength(record);
        if (textBytes > MaxTextBytes(kind)) {
            problems.append({n, QStringLiteral("text length %1 runs past the end of the record (at most %2)")
                                    .arg(textBytes)
                                    .arg(MaxTextBytes(kind))});
            continue; // the fields after the text cannot be found
        }
        const TopicRecord topic = DecodeRecord(kind, record, page);
        if (topic.InUse != RecordInUse)
            problems.append({n, QStringLiteral("InUse is %1, not -1").arg(topic.InUse)});
        if (topic.Number != n)
            problems.append({n, QStringLiteral("Number is %1, not the record number %2").arg(topic.Number).arg(n)});
        // The code page is checked on the record's raw text bytes as stored.
        if (!CanDecode(record.mid(4, textBytes), page))
            problems.append({n, QStringLiteral("text has bytes that %1 does not define").arg(CodePageName(page))});
    }
    if (const qint64 rest = size - whole * length; rest > 0)
        problems.append(
            {static_cast<int>(whole) + 1,
             QStringLiteral("cut short: the file ends %1 bytes into this record of %2").arg(rest).arg(length)});
    return problems;
}

} // namespace ixo
