#include "data/atomic_file.h"

#include "data/file_calls.h"
#include "data/file_descriptor.h"
#include "data/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ixo {

namespace {

QByteArray temporaryName(const QByteArray &target)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
    return name + ".saving";
}

// Makes the rename itself outlive a crash of the machine. A folder that cannot be synced changes nothing
// about the write, which has already happened.
void syncFolder(const QByteArray &target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const FileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

// The temporary file of one write: removed again unless it has taken the old file's place.
class TemporaryFile final
{
public:
    TemporaryFile(QByteArray path, FileDescriptor fd) : m_path(std::move(path)), m_fd(std::move(fd)) {}
    ~TemporaryFile()
    {
        m_fd.close();
        if (!m_path.isEmpty())
            CurrentFileCalls().remove(m_path.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd.get(); }
    const QByteArray &path() const { return m_path; }
    FileDescriptor &descriptor() { return m_fd; }
    // It has taken the old file's place: nothing to remove.
    void keep() { m_path.clear(); }

private:
    QByteArray m_path;
    FileDescriptor m_fd;
};

Unexpected<FileError> failed(int error)
{
    return Fail(FileError::fromErrno(error));
}

} // namespace

FileResult<void> WriteFileAtomically(const QString &path, const QByteArray &content, Durability durability)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old = {};
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing) {
        if (auto notRegular = NotRegularFile(path, Links::DoNotFollow))
            return Fail(std::move(*notRegular));
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return Fail(FileError{FileError::Kind::Refused, QStringLiteral("the file is read-only")});
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    FileCalls &calls = CurrentFileCalls();
    std::optional<TemporaryFile> temporary;
    // A name that is taken (by a file, or by a link planted there) is never opened: another name is drawn.
    for (int attempt = 0; !temporary && attempt < 100; ++attempt) {
        QByteArray name = temporaryName(target);
        const int fd = calls.createNew(name.constData(), 0666);
        if (fd >= 0)
            temporary.emplace(std::move(name), FileDescriptor(fd));
        else if (errno != EEXIST)
            return failed(errno);
    }
    if (!temporary)
        return Fail(FileError{FileError::Kind::Exists, QStringLiteral("no free name for a temporary file beside it")});
    if (replacing)
        ::fchmod(temporary->fd(), old.st_mode & 07777); // the new file keeps the old one's permissions

    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = calls.write(temporary->fd(), data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failed(written == 0 ? ENOSPC : errno);
        data += written;
        left -= written;
    }
    if (durability == Durability::Synced && calls.sync(temporary->fd()) != 0)
        return failed(errno);
    if (temporary->descriptor().close() != 0) // closed even when close() reports an error
        return failed(errno);
    if (calls.rename(temporary->path().constData(), target.constData()) != 0)
        return failed(errno);
    temporary->keep();
    if (durability == Durability::Synced)
        syncFolder(target);
    return {};
}

} // namespace ixo
