#include "data/atomic_file.h"

#include "data/file_calls.h"
#include "data/file_descriptor.h"
#include "data/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

#include <dirent.h>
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

// The file mode creation mask of the process, read once (the program never changes it); -1 when it cannot be read.
int creationMask()
{
    static const int mask = [] {
        const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        char status[4096];
        const ssize_t size = ::read(fd, status, sizeof status - 1);
        ::close(fd);
        if (size <= 0)
            return -1;
        const QByteArray text(status, size);
        const qsizetype at = text.indexOf("\nUmask:");
        if (at < 0)
            return -1;
        bool ok = false;
        const int value = text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed().toInt(&ok, 8);
        return ok ? value : -1;
    }();
    return mask;
}

// Whether a file created with `permissions` (open's mode, less the creation mask) has exactly them.
bool createdWith(mode_t permissions)
{
    const int mask = creationMask();
    return mask >= 0 && (permissions & ~mode_t(0777)) == 0 && (permissions & mode_t(mask)) == 0;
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

// Creates the temporary file of a write beside `target`, writes every byte of `content` to it, syncs it when
// asked, and closes it. `mode` is the new file's permissions (before the creation mask).
FileResult<std::unique_ptr<TemporaryFile>> writeTemporary(const QByteArray &target, const QByteArray &content,
                                                          Durability durability, mode_t mode,
                                                          std::optional<mode_t> keepMode)
{
    FileCalls &calls = CurrentFileCalls();
    std::unique_ptr<TemporaryFile> temporary;
    // A name that is taken (by a file, or by a link planted there) is never opened: another name is drawn.
    for (int attempt = 0; !temporary && attempt < 100; ++attempt) {
        QByteArray name = temporaryName(target);
        const int fd = calls.createNew(name.constData(), mode);
        if (fd >= 0)
            temporary = std::make_unique<TemporaryFile>(std::move(name), FileDescriptor(fd));
        else if (errno != EEXIST)
            return failed(errno);
    }
    if (!temporary)
        return Fail(FileError{FileError::Kind::Exists, QStringLiteral("no free name for a temporary file beside it")});
    if (keepMode)
        ::fchmod(temporary->fd(), *keepMode); // the new file keeps the old one's permissions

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
    return FileResult<std::unique_ptr<TemporaryFile>>(std::move(temporary));
}

mode_t newFileMode(Readers readers)
{
    return readers == Readers::OwnerOnly ? 0600 : 0666;
}

} // namespace

FileResult<void> WriteFileAtomically(const QString &path, const QByteArray &content, Durability durability,
                                     Readers readers)
{
    const QByteArray target = QFile::encodeName(path);
    // One look at the old file tells what it is and its permissions; a link is not followed.
    struct stat old = {};
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing) {
        if (auto notRegular = NotRegularFile(old))
            return Fail(std::move(*notRegular));
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return Fail(FileError{FileError::Kind::Refused, QStringLiteral("the file is read-only")});
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    // The new file keeps the old one's permissions: it is made with them, and set to them only where the creation
    // mask may have taken some away.
    mode_t mode = newFileMode(readers);
    std::optional<mode_t> keepMode;
    if (replacing) {
        const mode_t kept = old.st_mode & (readers == Readers::OwnerOnly ? 07700 : 07777);
        mode = kept & 0777;
        if (!createdWith(kept))
            keepMode = kept;
    }
    FileResult<std::unique_ptr<TemporaryFile>> temporary = writeTemporary(target, content, durability, mode, keepMode);
    if (!temporary.ok())
        return Fail(temporary.error());
    if (CurrentFileCalls().rename((*temporary)->path().constData(), target.constData()) != 0)
        return failed(errno);
    (*temporary)->keep();
    if (durability == Durability::Synced)
        syncFolder(target);
    return {};
}

FileResult<QString> WriteNewFileAtomically(const QByteArray &content, int most,
                                           const std::function<QString(int)> &pathOf, Readers readers)
{
    if (most < 1)
        return Fail(FileError{FileError::Kind::Exists, QStringLiteral("no name to write to")});
    FileResult<std::unique_ptr<TemporaryFile>> temporary =
        writeTemporary(QFile::encodeName(pathOf(1)), content, Durability::Synced, newFileMode(readers), std::nullopt);
    if (!temporary.ok())
        return Fail(temporary.error());
    const QByteArray &from = (*temporary)->path();
    for (int n = 1; n <= most; ++n) {
        const QString path = pathOf(n);
        const QByteArray target = QFile::encodeName(path);
        if (CurrentFileCalls().link(from.constData(), target.constData()) == 0) {
            syncFolder(target);
            return path; // the temporary name is removed as the temporary file goes
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links (FAT, some network and FUSE file systems) may still rename without
        // replacing.
        const int linkError = errno;
        if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != ENOSYS)
            return failed(linkError);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
            (*temporary)->keep();
            syncFolder(target);
            return path;
        }
        if (errno == EEXIST)
            continue;
        return failed(errno == EINVAL || errno == ENOSYS ? linkError : errno);
    }
    return Fail(FileError{FileError::Kind::Exists, QStringLiteral("every name for it is taken")});
}

QByteArray TemporaryFileTarget(QByteArrayView name)
{
    // target + '.' + six letters or digits + ".saving", as temporaryName makes it.
    constexpr QByteArrayView Suffix(".saving");
    constexpr qsizetype Drawn = 6;
    if (!name.endsWith(Suffix) || name.size() < Suffix.size() + Drawn + 2)
        return {};
    const qsizetype dot = name.size() - Suffix.size() - Drawn - 1;
    if (name.at(dot) != '.')
        return {};
    for (qsizetype i = dot + 1; i < dot + 1 + Drawn; ++i) {
        const char c = name.at(i);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return {};
    }
    return name.first(dot).toByteArray();
}

int RemoveLeftoverTemporaryFiles(const QString &folderPath, const std::function<bool(QByteArrayView target)> &ours)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(QFile::encodeName(folderPath).constData()),
                                                      &::closedir);
    if (!folder)
        return 0;
    constexpr time_t Recent = 60; // seconds
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent *found = ::readdir(folder.get())) {
        const QByteArrayView name(found->d_name);
        const QByteArray target = TemporaryFileTarget(name);
        if (target.isEmpty() || !ours(target))
            continue;
        struct stat info = {};
        if (::fstatat(::dirfd(folder.get()), found->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || (info.st_mtime > now - Recent && info.st_mtime < now + Recent))
            continue;
        if (::unlinkat(::dirfd(folder.get()), found->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace ixo
