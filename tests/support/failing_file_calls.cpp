/*
 * Fakes failing file calls for tests. While a FailingFileCalls object lives, it is installed as
 * the file-call layer, and each file it creates, up to the given count, is marked so that the
 * chosen fault strikes the writes, sync or close on that descriptor, or the rename or link that
 * follows. A descriptor is unmarked when it is closed.
 */
#include "failing_file_calls.h"

#include <cerrno>
#include <memory>

namespace ixo::testing {

int FaultErrno(FileFault fault)
{
    switch (fault) {
    case FileFault::ShortWrite:
        return ENOSPC;
    case FileFault::RenameFails:
        return EACCES;
    default:
        return EIO;
    }
}

FailingFileCalls::FailingFileCalls(FileFault fault, int writes) : m_fault(fault), m_writesLeft(writes)
{
    SetFileCallsForTesting(this);
}

FailingFileCalls::~FailingFileCalls()
{
    SetFileCallsForTesting(nullptr);
}

int FailingFileCalls::createNew(const char *path, mode_t mode)
{
    const int fd = FileCalls::createNew(path, mode);
    // Only a successful creation uses up one of the failing writes.
    if (fd >= 0 && m_writesLeft > 0) {
        --m_writesLeft;
        m_failingFds.insert(fd);
        // Rename and link take paths, not descriptors, so their fault is armed by the creation.
        m_renameFails = m_fault == FileFault::RenameFails;
    }
    return fd;
}

ssize_t FailingFileCalls::write(int fd, const void *data, size_t size)
{
    if (failing(fd) && m_fault == FileFault::WriteFails) {
        errno = FaultErrno(m_fault);
        return -1;
    }
    if (failing(fd) && m_fault == FileFault::ShortWrite) {
        // A short write first passes half of the bytes; a second write on the same descriptor, or
        // a write of fewer than 2 bytes, fails with ENOSPC.
        if (m_partlyWritten.contains(fd) || size < 2) {
            errno = FaultErrno(m_fault);
            return -1;
        }
        m_partlyWritten.insert(fd);
        return FileCalls::write(fd, data, size / 2);
    }
    return FileCalls::write(fd, data, size);
}

int FailingFileCalls::sync(int fd)
{
    ++m_syncs;
    if (failing(fd) && m_fault == FileFault::SyncFails) {
        errno = FaultErrno(m_fault);
        return -1;
    }
    return FileCalls::sync(fd);
}

int FailingFileCalls::close(int fd)
{
    // The fault is decided before the descriptor is unmarked, and the real close still runs, so
    // the descriptor is released even when an error is returned.
    const bool fails = failing(fd) && m_fault == FileFault::CloseFails;
    m_failingFds.remove(fd);
    m_partlyWritten.remove(fd);
    const int closed = FileCalls::close(fd);
    if (fails) {
        errno = FaultErrno(m_fault);
        return -1;
    }
    return closed;
}

int FailingFileCalls::rename(const char *from, const char *to)
{
    // The fault fires once, and later renames go through.
    if (m_renameFails) {
        m_renameFails = false;
        errno = FaultErrno(m_fault);
        return -1;
    }
    return FileCalls::rename(from, to);
}

int FailingFileCalls::link(const char *from, const char *to)
{
    // A new file that never replaces another takes its name by a link: the step that fails in its place.
    if (m_renameFails) {
        m_renameFails = false;
        errno = FaultErrno(m_fault);
        return -1;
    }
    return FileCalls::link(from, to);
}

void FailNextFileWrites(int count)
{
    static std::unique_ptr<FailingFileCalls> calls;
    // The reset must come first: if the new object were created before the old one was destroyed,
    // the old destructor would uninstall the new object. A count of 0 only uninstalls.
    calls.reset();
    if (count > 0)
        calls = std::make_unique<FailingFileCalls>(FileFault::ShortWrite, count);
}

} // namespace ixo::testing
