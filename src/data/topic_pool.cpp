/*
 * Keeps one topic pool file open for the program's life, owning the descriptor and reading and
 * writing through a QFile laid over it. open tries three ways in turn: read-write first, then
 * creating a missing file empty, then read-only when writing is refused. A failure is kept in
 * m_error for openError(). Reads and writes go to ReadRecord and WriteRecord with the pool's kind
 * and code page. A pool opened read-only is reopened for writing only when write needs it, through
 * makeWritable.
 */
#include "data/topic_pool.h"

#include "data/regular_file.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace ixo {

namespace {

// Creates the missing pool file empty; never through a symbolic link that points nowhere.
FileResult<FileDescriptor> createEmpty(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    FileResult<FileDescriptor> fd = CreateNewFile(name, O_RDWR);
    struct stat info = {};
    // When creation fails and the path itself is a symbolic link, that failure is reported as
    // NotRegular with this message, in place of whatever error creation gave.
    if (!fd.ok() && ::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        return Fail(FileError{FileError::Kind::NotRegular,
                              QStringLiteral("it is a symbolic link to a file that does not exist")});
    return fd;
}

} // namespace

FileResult<void> TopicPool::open(const QString &path, CodePage page)
{
    // Closing first drops any earlier file, so calling open again replaces the pool. Clearing
    // m_error keeps openError empty while the pool is open.
    close();
    m_page = page;
    m_path = path;
    m_error.reset();
    FileResult<FileDescriptor> fd = OpenRegularFile(path, O_RDWR);
    if (!fd.ok() && fd.error().kind == FileError::Kind::Missing)
        fd = createEmpty(path);
    bool readOnly = false;
    // This also catches a Refused that came from createEmpty, so a file that could not be created
    // is tried once more for reading.
    if (!fd.ok() && fd.error().kind == FileError::Kind::Refused) {
        fd = OpenRegularFile(path, O_RDONLY);
        readOnly = true;
    }
    FileResult<void> opened = fd.ok() ? attach(std::move(*fd), readOnly) : Fail(fd.error());
    if (!opened.ok())
        m_error = opened.error();
    return opened;
}

FileResult<void> TopicPool::attach(FileDescriptor fd, bool readOnly)
{
    // Unbuffered: each record goes to the system in the write that writes it, and a failed write leaves no
    // bytes behind in the program to be written later.
    const QIODevice::OpenMode mode = (readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered;
    // DontCloseHandle: m_fd owns the descriptor and closes it. m_fd takes it only after the QFile
    // has opened over it.
    if (!m_file.open(fd.get(), mode, QFileDevice::DontCloseHandle))
        return Fail(FileError{FileError::Kind::Other, m_file.errorString()});
    m_fd = std::move(fd);
    m_readOnly = readOnly;
    return {};
}

void TopicPool::close()
{
    if (m_file.isOpen())
        m_file.close();
    // The QFile is closed before the descriptor it reads through.
    m_fd.close();
    m_readOnly = false;
}

bool TopicPool::makeWritable()
{
    if (!m_file.isOpen())
        return false;
    if (!m_readOnly)
        return true;
    FileResult<FileDescriptor> fd = OpenRegularFile(m_path, O_RDWR);
    if (!fd.ok())
        return false;
    // If the new attach fails, the QFile stays closed, and the pool then reads as closed: isOpen
    // is false and read returns empty records.
    m_file.close();
    return attach(std::move(*fd), false).ok();
}

TopicRecord TopicPool::read(int n)
{
    // Both a record number below 1 and a closed pool give a default TopicRecord rather than an
    // error.
    if (n < 1 || !m_file.isOpen())
        return {};
    return ReadRecord(m_file, m_kind, n, m_page);
}

FileResult<void> TopicPool::write(int n, const TopicRecord &record)
{
    if (n < 1)
        return Fail(FileError{FileError::Kind::Other, QStringLiteral("there is no record %1").arg(n)});
    if (!m_file.isOpen())
        return Fail(FileError{FileError::Kind::Missing, QStringLiteral("the topic file is not open")});
    if (!makeWritable())
        return Fail(FileError{FileError::Kind::Refused,
                              QStringLiteral("%1 can be read but not written").arg(QDir::toNativeSeparators(m_path))});
    return WriteRecord(m_file, m_kind, n, record, m_page);
}

void TopicPool::enumerate(const std::function<void(int, const TopicRecord &)> &visit)
{
    if (m_file.isOpen())
        EnumerateRecords(m_file, m_kind, m_page, visit);
}

} // namespace ixo
