#include "data/atomic_file.h"

#include "data/file_calls.h"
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
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &content, Durability durability)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old = {};
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing) {
        if (const auto why = NotRegularFileReason(path, Links::DoNotFollow))
            return why;
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return QStringLiteral("the file is read-only");
    } else if (errno != ENOENT) {
        return SystemReason(errno);
    }

    FileCalls &calls = CurrentFileCalls();
    QByteArray temporary;
    int fd = -1;
    // A name that is taken (by a file, or by a link planted there) is never opened: another name is drawn.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryName(target);
        fd = calls.createNew(temporary.constData(), 0666);
        if (fd < 0 && errno != EEXIST)
            return SystemReason(errno);
    }
    if (fd < 0)
        return QStringLiteral("no free name for a temporary file beside it");
    if (replacing)
        ::fchmod(fd, old.st_mode & 07777); // the new file keeps the old one's permissions

    const auto fail = [&](int error) -> QString {
        if (fd >= 0)
            calls.close(fd);
        calls.remove(temporary.constData());
        return SystemReason(error);
    };
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(written == 0 ? ENOSPC : errno);
        data += written;
        left -= written;
    }
    if (durability == Durability::Synced && calls.sync(fd) != 0)
        return fail(errno);
    const int closed = calls.close(fd);
    fd = -1; // closed even when close() reports an error
    if (closed != 0)
        return fail(errno);
    if (calls.rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    if (durability == Durability::Synced)
        syncFolder(target);
    return std::nullopt;
}

} // namespace ixo
