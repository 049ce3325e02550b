#pragma once

#include "data/file_descriptor.h"
#include "data/file_error.h"

#include <QString>

#include <optional>

#include <sys/stat.h>

namespace ixo {

// The program's data files and the files it writes are regular files. Something else at their path (a folder,
// a named pipe, a device) is never opened, written through or replaced: opening a named pipe would wait for a
// writer forever, and replacing it would drop what the candidate put there.

enum class Links { Follow, DoNotFollow };

// What stands at `path` when it cannot be used as a file: an error of kind NotRegular saying "it is a folder, not
// a regular file" and so on (with Links::DoNotFollow, a symbolic link is named as such). Nothing when the path is
// missing or a regular file.
std::optional<FileError> NotRegularFile(const QString &path, Links links);
// The same for what a status call (stat, lstat) found at a path.
std::optional<FileError> NotRegularFile(const struct stat &info);

// Opens an existing regular file with `flags` (O_RDONLY or O_RDWR) without waiting on what is not one.
FileResult<FileDescriptor> OpenRegularFile(const QString &path, int flags);

} // namespace ixo
