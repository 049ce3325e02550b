#pragma once

#include <QString>

#include <optional>

namespace ixo {

// The program's data files and the files it writes are regular files. Something else at their path (a folder,
// a named pipe, a device) is never opened, written through or replaced: opening a named pipe would wait for a
// writer forever, and replacing it would drop what the candidate put there.

enum class Links { Follow, DoNotFollow };

// Why what stands at `path` cannot be used as a file: "it is a folder, not a regular file" and so on (with
// Links::DoNotFollow, a symbolic link is named as such). Nothing when the path is missing or a regular file.
std::optional<QString> NotRegularFileReason(const QString &path, Links links);

// The system's wording of an errno value.
QString SystemReason(int error);

// Opens an existing regular file with `flags` (O_RDONLY or O_RDWR) without waiting on what is not one. Returns
// the descriptor (close-on-exec), or -1 with errno set and the reason in `reason`.
int OpenRegularFile(const QString &path, int flags, QString *reason = nullptr);

} // namespace ixo
