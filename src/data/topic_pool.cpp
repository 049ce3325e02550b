#include "data/topic_pool.h"

#include "data/regular_file.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ixo {

namespace {

// Creates the missing pool file empty; never through a symbolic link that points nowhere.
int createEmpty(const QString &path, QString *reason)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat info = {};
        if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode))
            *reason = QStringLiteral("it is a symbolic link to a file that does not exist");
        else
            *reason = SystemReason(error);
        errno = error;
    }
    return fd;
}

bool cannotWrite(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

} // namespace

bool TopicPool::open(const QString &path, CodePage page)
{
    close();
    m_page = page;
    m_path = path;
    m_error.clear();
    QString reason;
    int fd = OpenRegularFile(path, O_RDWR, &reason);
    if (fd < 0 && errno == ENOENT)
        fd = createEmpty(path, &reason);
    bool readOnly = false;
    if (fd < 0 && cannotWrite(errno)) {
        fd = OpenRegularFile(path, O_RDONLY, &reason);
        readOnly = true;
    }
    if (fd < 0) {
        m_error = reason;
        return false;
    }
    return attach(fd, readOnly);
}

bool TopicPool::attach(int fd, bool readOnly)
{
    // Unbuffered: each record goes to the system in the write that writes it, and a failed write leaves no
    // bytes behind in the program to be written later.
    const QIODevice::OpenMode mode = (readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered;
    if (!m_file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        m_error = m_file.errorString();
        ::close(fd);
        return false;
    }
    m_readOnly = readOnly;
    return true;
}

void TopicPool::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_readOnly = false;
}

bool TopicPool::makeWritable()
{
    if (!m_file.isOpen())
        return false;
    if (!m_readOnly)
        return true;
    const int fd = OpenRegularFile(m_path, O_RDWR);
    if (fd < 0)
        return false;
    m_file.close();
    return attach(fd, false);
}

TopicRecord TopicPool::read(int n)
{
    if (n < 1 || !m_file.isOpen())
        return {};
    return ReadRecord(m_file, m_kind, n, m_page);
}

std::optional<QString> TopicPool::write(int n, const TopicRecord &record)
{
    if (n < 1)
        return QStringLiteral("there is no record %1").arg(n);
    if (!m_file.isOpen())
        return QStringLiteral("the topic file is not open");
    if (!makeWritable())
        return QStringLiteral("%1 can be read but not written").arg(QDir::toNativeSeparators(m_path));
    return WriteRecord(m_file, m_kind, n, record, m_page);
}

void TopicPool::enumerate(const std::function<void(int, const TopicRecord &)> &visit)
{
    if (m_file.isOpen())
        EnumerateRecords(m_file, m_kind, m_page, visit);
}

} // namespace ixo
