#include "data/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ixo {

namespace {

QString notRegular(mode_t mode)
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
        return QStringLiteral("it is not a regular file");
    return QStringLiteral("it is %1, not a regular file").arg(what);
}

} // namespace

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QString> NotRegularFileReason(const QString &path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    const int found = links == Links::Follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    if (found != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    return notRegular(info.st_mode);
}

int OpenRegularFile(const QString &path, int flags, QString *reason)
{
    // What is known not to be a regular file is not even opened: opening a device can set it going.
    if (const auto why = NotRegularFileReason(path, Links::Follow)) {
        if (reason)
            *reason = *why;
        errno = EINVAL;
        return -1;
    }
    // O_NONBLOCK: a named pipe opens at once instead of waiting for a writer, and is then refused.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (reason)
            *reason = SystemReason(error);
        errno = error;
        return -1;
    }
    // Checked again on what was opened: the path may have changed in between.
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        if (reason)
            *reason = SystemReason(error);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = notRegular(info.st_mode);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace ixo
