#include "platform/native_path.h"

#include <QFile>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace ixo {

QString PathReachingFolder(const QByteArray &folder)
{
    const QString text = QFile::decodeName(folder);
    if (QFile::encodeName(text) == folder)
        return text;
    // O_PATH: the descriptor only names the folder; reading it needs no permission, and it stays valid when
    // the folder is renamed or moved.
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QByteArray ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length == ssize_t(sizeof buffer))
        return {};
    const QByteArray path(buffer, length);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace ixo
