#pragma once

#include <sys/types.h>

namespace ixo {

// The system calls through which the program replaces whole files (data/atomic_file.h) and closes every file
// descriptor (data/file_descriptor.h). Each answers like the call it is named after: -1 with errno set on
// failure. A test puts a set of its own in their place to make them fail.
class FileCalls
{
public:
    FileCalls() = default;
    virtual ~FileCalls() = default;
    FileCalls(const FileCalls &) = delete;
    FileCalls &operator=(const FileCalls &) = delete;

    // Creates a new file and opens it for writing, with CreateNewFlags (data/file_descriptor.h).
    virtual int createNew(const char *path, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int sync(int fd); // fsync
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    // Gives the file `from` the name `to` as well; fails with EEXIST when something has that name (link).
    virtual int link(const char *from, const char *to);
    virtual int remove(const char *path); // unlink
};

// The calls in use: the system's own unless a test has put others in their place.
FileCalls &CurrentFileCalls();

// Puts `calls` in place of the system's calls; nullptr puts the system's back. The caller keeps `calls`
// alive while they are in place.
void SetFileCallsForTesting(FileCalls *calls);

} // namespace ixo
