#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ixo {

// How far a replaced file is pushed towards the disk before it takes the old file's place.
enum class Durability {
    // Synced to the disk before the rename: outlives a crash of the machine (settings, saved reports, pools).
    Synced,
    // Renamed without waiting for the disk: still whole or absent after the program is killed at any
    // moment, and the timer tick that writes it stays short (the essay autosaves, written every minute).
    Quick,
};

// Replaces the file at `path` with `content` in one step. The bytes go to a new temporary file beside it, with
// a name of its own (`path`.XXXXXX.saving), created for this write and never opened through a link; only when
// every byte has been written (and, when synced, has reached the disk) and the file is closed does it take the
// old file's place by a rename. A failure at any step leaves the old file as it was and removes the temporary
// file. A path that holds a read-only file or anything but a regular file (a folder, a named pipe, a device, a
// symbolic link) is refused before anything is written. Returns the reason on failure.
//
// Every file operation goes through the calls in use (data/file_calls.h), so a test can make any of them fail.
std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &content,
                                           Durability durability = Durability::Synced);

} // namespace ixo
