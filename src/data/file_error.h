#pragma once

#include "data/expected.h"

#include <QString>

namespace ixo {

// Why a file could not be read, written or removed: what kind of trouble it is, which the program can act on
// (a full disk, a refusal), and the reason to tell the candidate, in the system's words or ours.
struct FileError
{
    enum class Kind {
        Full,       // no room: the disk, the quota or the file-size limit (ENOSPC, EDQUOT, EFBIG)
        Refused,    // no permission: the file, its folder or the file system is read-only (EACCES, EPERM, EROFS)
        NotRegular, // a folder, a named pipe, a device or a link stands where a file belongs
        Missing,    // the file, or a folder on its way, does not exist (ENOENT, ENOTDIR)
        Exists,     // something already has the name a new file was to take (EEXIST)
        Damaged,    // the bytes are not what the file's format says
        Other,      // anything else the system reports (EIO, ...)
    };

    Kind kind = Kind::Other;
    QString reason;

    // The kind of an errno value, and the system's wording of it.
    static FileError fromErrno(int error);

    friend bool operator==(const FileError &, const FileError &) = default;
};

// A file operation's outcome: its value, or why there is none.
template <typename T> using FileResult = Expected<T, FileError>;

// The system's wording of an errno value.
QString SystemReason(int error);

// The kind of trouble an errno value names.
FileError::Kind FileErrorKind(int error);

} // namespace ixo
