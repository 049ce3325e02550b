/*
 * Classifies errno values into FileError kinds and pairs each with strerror's wording, decoded
 * from the local 8-bit encoding.
 */
#include "data/file_error.h"

#include <cerrno>
#include <cstring>

namespace ixo {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError::Kind FileErrorKind(int error)
{
    // ELOOP is what an open with O_NOFOLLOW gives for a link, so it reads as NotRegular; any errno
    // not listed here is Other.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::Kind::Full;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::Kind::Refused;
    case ENOENT:
    case ENOTDIR:
        return FileError::Kind::Missing;
    case EEXIST:
        return FileError::Kind::Exists;
    case EISDIR:
    case ELOOP:
        return FileError::Kind::NotRegular;
    default:
        return FileError::Kind::Other;
    }
}

FileError FileError::fromErrno(int error)
{
    return {FileErrorKind(error), SystemReason(error)};
}

} // namespace ixo
