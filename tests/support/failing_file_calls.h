#pragma once

#include "data/file_calls.h"

#include <QSet>

namespace ixo::testing {

// How a whole-file write goes wrong.
enum class FileFault {
    ShortWrite,  // part of the bytes is written, then the disk is full (ENOSPC)
    WriteFails,  // the first write fails (EIO)
    SyncFails,   // fsync fails (EIO)
    CloseFails,  // close reports an error, as NFS does for a write it could not make (EIO)
    RenameFails, // the temporary file cannot take the old file's place, or its new name (EACCES)
};

// The errno that each fault sets.
int FaultErrno(FileFault fault);

// File calls that make the next `writes` whole-file writes (each begins by creating its temporary file) fail
// with `fault`; later writes go through. In place while the object lives.
class FailingFileCalls final : public FileCalls
{
public:
    explicit FailingFileCalls(FileFault fault, int writes = 1);
    ~FailingFileCalls() override;

    int createNew(const char *path, mode_t mode) override;
    ssize_t write(int fd, const void *data, size_t size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const char *from, const char *to) override;
    int link(const char *from, const char *to) override;

    int syncs() const { return m_syncs; }

private:
    bool failing(int fd) const { return m_failingFds.contains(fd); }

    FileFault m_fault;
    int m_writesLeft;
    int m_syncs = 0;
    QSet<int> m_failingFds;
    QSet<int> m_partlyWritten;
    bool m_renameFails = false;
};

// The next `count` whole-file writes fail as on a full disk: part of the bytes is written, then ENOSPC.
void FailNextFileWrites(int count);

} // namespace ixo::testing
