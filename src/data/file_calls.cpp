#include "data/file_calls.h"

#include "data/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace ixo {

namespace {
FileCalls *testCalls = nullptr;
} // namespace

int FileCalls::createNew(const char *path, mode_t mode)
{
    return ::open(path, O_WRONLY | CreateNewFlags, mode);
}

ssize_t FileCalls::write(int fd, const void *data, size_t size)
{
    return ::write(fd, data, size);
}

int FileCalls::sync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const char *from, const char *to)
{
    return std::rename(from, to);
}

int FileCalls::link(const char *from, const char *to)
{
    return ::link(from, to);
}

int FileCalls::remove(const char *path)
{
    return ::unlink(path);
}

FileCalls &CurrentFileCalls()
{
    // Never destroyed: descriptors held by objects that live to the end of the program (the topic pools) are
    // closed through it after every other object of this file could be gone.
    static FileCalls &system = *new FileCalls;
    return testCalls ? *testCalls : system;
}

void SetFileCallsForTesting(FileCalls *calls)
{
    testCalls = calls;
}

} // namespace ixo
