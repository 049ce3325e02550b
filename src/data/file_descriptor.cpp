/*
 * Moves, releases and closes the held descriptor, closing only through the file calls in use, and
 * wraps a newly created file in one.
 */
#include "data/file_descriptor.h"

#include "data/file_calls.h"

#include <cerrno>

namespace ixo {

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        // The self-check keeps a move into itself from closing the descriptor it would then keep.
        close();
        m_fd = other.release();
    }
    return *this;
}

int FileDescriptor::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

int FileDescriptor::close()
{
    if (m_fd < 0)
        return 0;
    return CurrentFileCalls().close(release());
}

FileResult<FileDescriptor> CreateNewFile(const QByteArray &path, int access, mode_t mode)
{
    const int fd = ::open(path.constData(), access | CreateNewFlags, mode);
    if (fd < 0)
        return Fail(FileError::fromErrno(errno));
    return FileDescriptor(fd);
}

} // namespace ixo
