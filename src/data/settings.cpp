/*
 * Converts the settings record to and from its 30 file bytes, and reads and writes the settings
 * file. Both conversions walk the same field list, two bytes per field. Reading gives all zeros
 * unless a regular file can be read, and writing keeps the old bytes past the record.
 */
#include "data/settings.h"

#include "data/atomic_file.h"
#include "data/regular_file.h"

#include <QFile>
#include <QtEndian>

#include <array>

#include <fcntl.h>

namespace ixo {

namespace {

// The fields in file order.
std::array<std::int16_t *, 15> fields(SettingsRecord &r)
{
    // This order is the file order; 15 fields of 2 bytes each make ByteSize 30, so a field added
    // here must also grow ByteSize.
    return {&r.Language,        &r.Spare,          &r.IssueRandom, &r.ArgumentRandom, &r.IssueMinutes,
            &r.ArgumentMinutes, &r.IssueSort,      &r.SkipSection, &r.WordCount,      &r.QuickStart,
            &r.FullScreen,      &r.RightClickMenu, &r.HotKeys,     &r.SafeMode,       &r.ShowWordsAuto};
}

} // namespace

QByteArray SettingsRecord::toBytes() const
{
    QByteArray bytes(ByteSize, '\0');
    // fields needs a non-const record to hand out pointers, so a copy serves inside this const
    // method.
    SettingsRecord copy = *this;
    int offset = 0;
    for (std::int16_t *field : fields(copy)) {
        qToLittleEndian<std::int16_t>(*field, bytes.data() + offset);
        offset += 2;
    }
    return bytes;
}

SettingsRecord SettingsRecord::fromBytes(const QByteArray &bytes)
{
    // Cut to 30 bytes, then padded with zeros: a 10-byte input fills the first five fields and
    // leaves the rest 0.
    QByteArray padded = bytes.left(ByteSize);
    padded.append(ByteSize - padded.size(), '\0');
    SettingsRecord record;
    int offset = 0;
    for (std::int16_t *field : fields(record)) {
        *field = qFromLittleEndian<std::int16_t>(padded.constData() + offset);
        offset += 2;
    }
    return record;
}

namespace {

// The whole settings file as it stands, when it is a regular file that can be read.
std::optional<QByteArray> readRegularFile(const QString &path)
{
    FileResult<FileDescriptor> fd = OpenRegularFile(path, O_RDONLY);
    if (!fd.ok())
        return std::nullopt;
    QFile file;
    if (!file.open(fd->get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    return file.readAll();
}

} // namespace

SettingsRecord ReadSettingsFile(const QString &path)
{
    if (NotRegularFile(path, Links::Follow))
        return {};
    const std::optional<QByteArray> bytes = readRegularFile(path);
    return bytes ? SettingsRecord::fromBytes(*bytes) : SettingsRecord{};
}

FileResult<void> WriteSettingsFile(const QString &path, const SettingsRecord &record, Durability durability)
{
    QByteArray content = record.toBytes();
    // Bytes after the 30th are carried over unchanged; a missing or unreadable old file adds
    // nothing.
    if (const std::optional<QByteArray> old = readRegularFile(path); old && old->size() > SettingsRecord::ByteSize)
        content.append(old->mid(SettingsRecord::ByteSize));
    return WriteFileAtomically(path, content, durability);
}

} // namespace ixo
