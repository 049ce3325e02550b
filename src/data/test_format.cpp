#include "data/test_format.h"

#include "data/atomic_file.h"
#include "data/regular_file.h"

#include <QFile>

#include <fcntl.h>

namespace ixo {

namespace {

// The words of the file, one per format; Classic is also what anything else reads as.
constexpr const char *ClassicWord = "classic";
constexpr const char *From2011Word = "2011-2023";
constexpr const char *TodayWord = "today";

// More than any word of the file: a larger file is read only this far, and then names no format.
constexpr qint64 MostBytesRead = 64;

} // namespace

QByteArray TestFormatFileBytes(TestFormat format)
{
    switch (format) {
    case TestFormat::Today:
        return QByteArray(TodayWord) + '\n';
    case TestFormat::From2011:
        return QByteArray(From2011Word) + '\n';
    case TestFormat::Classic:
        break;
    }
    return QByteArray(ClassicWord) + '\n';
}

TestFormat TestFormatFromBytes(const QByteArray &bytes)
{
    const QByteArray word = bytes.trimmed();
    if (word == TodayWord)
        return TestFormat::Today;
    if (word == From2011Word)
        return TestFormat::From2011;
    return TestFormat::Classic;
}

TestFormat ReadTestFormatFile(const QString &path)
{
    if (NotRegularFile(path, Links::Follow))
        return TestFormat::Classic;
    FileResult<FileDescriptor> fd = OpenRegularFile(path, O_RDONLY);
    if (!fd.ok())
        return TestFormat::Classic;
    QFile file;
    if (!file.open(fd->get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return TestFormat::Classic;
    return TestFormatFromBytes(file.read(MostBytesRead));
}

FileResult<void> WriteTestFormatFile(const QString &path, TestFormat format)
{
    return WriteFileAtomically(path, TestFormatFileBytes(format));
}

} // namespace ixo
