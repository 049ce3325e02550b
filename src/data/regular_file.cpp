#include "data/regular_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ixo {

namespace {

FileError notRegular(mode_t mode)
{
    QString what;
    if (S_ISDIR(mode))
        what = QStringLiteral("a folder");
    else if (S_ISFIFO(mode))
        what = QStringLiteral("a named pipe (FIFO)");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        what = QStringLiteral("a device");
    else if (S_ISSOCK(mode))
        what = QStringLiteral("a socket");
    else if (S_ISLNK(mode))
        what = QStringLiteral("a symbolic link");
    else
        return {FileError::Kind::NotRegular, QStringLiteral("it is not a regular file")};
    return {FileError::Kind::NotRegular, QStringLiteral("it is %1, not a regular file").arg(what)};
}

} // namespace

std::optional<FileError> NotRegularFile(const QString &path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    const int found = links == Links::Follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    if (found != 0)
        return std::nullopt;
    return NotRegularFile(info);
}

std::optional<FileError> NotRegularFile(const struct stat &info)
{
    if (S_ISREG(info.st_mode))
        return std::nullopt;
    return notRegular(info.st_mode);
}

FileResult<FileDescriptor> OpenRegularFile(const QString &path, int flags)
{
    // What is known not to be a regular file is not even opened: opening a device can set it going.
    if (auto why = NotRegularFile(path, Links::Follow))
        return Fail(std::move(*why));
    // O_NONBLOCK: a named pipe opens at once instead of waiting for a writer, and is then refused.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        return Fail(FileError::fromErrno(errno));
    // Checked again on what was opened: the path may have changed in between.
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0)
        return Fail(FileError::fromErrno(errno));
    if (!S_ISREG(info.st_mode))
        return Fail(notRegular(info.st_mode));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace ixo
