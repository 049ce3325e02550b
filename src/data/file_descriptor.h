#pragma once

#include "data/file_error.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/types.h>

namespace ixo {

// How every new file of the program is created: never over an existing file, never through a symbolic link
// (not even one that points nowhere), and not inherited by programs started from here. With O_WRONLY or O_RDWR.
inline constexpr int CreateNewFlags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// An open file descriptor of the program, closed when its owner goes: every file the program opens is held by
// one, and closed by it alone, through the file calls in use (data/file_calls.h), so that a test can make a
// close fail as NFS does.
class FileDescriptor final
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(other.release()) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    // The descriptor, for system calls and for a QFile opened over it with QFileDevice::DontCloseHandle.
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes the descriptor now. Returns 0, or -1 with errno set; the descriptor is closed either way.
    int close();

private:
    int release();

    int m_fd = -1;
};

// Creates a new file at `path`, opened with `access` (O_WRONLY or O_RDWR), with CreateNewFlags.
FileResult<FileDescriptor> CreateNewFile(const QByteArray &path, int access, mode_t mode = 0666);

} // namespace ixo
