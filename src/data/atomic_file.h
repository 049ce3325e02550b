#pragma once

#include "data/file_error.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace ixo {

// The writer of every file the program replaces whole: the settings file, the autosaves, the saved reports and
// the practice history.
//
// Why a writer of our own rather than Qt's QSaveFile:
// - Qt 6.4's QSaveFile can commit a cut file on a full disk: bytes still in its buffer are written inside
//   commit(), and when that write fails with ENOSPC, commit() can still rename the empty or cut temporary file
//   into place and report success. Here every byte is written and checked before the rename.
// - A temporary file under a fixed name ("autosave1.txt.saving") followed a symbolic link planted in review/ and
//   wrote the essay into a file outside the folder. Here the temporary file has a name drawn for each write and
//   is created new, never over anything that stands at its name, never through a link.
// - The autosave is written every minute on the writing screen's clock tick, where an fsync (2 to 25 times the
//   cost of the write on a common disk) would stall the clock; it needs a file that is whole or absent after the
//   program is killed, without waiting for the disk (Durability::Quick). QSaveFile syncs every file.

// How far a replaced file is pushed towards the disk before it takes the old file's place.
enum class Durability {
    // Synced to the disk before the rename: outlives a crash of the machine (settings, saved reports, pools).
    Synced,
    // Renamed without waiting for the disk: still whole or absent after the program is killed at any
    // moment, and the timer tick that writes it stays short (the essay autosaves, written every minute).
    Quick,
};

// Who may read a file the writer creates.
enum class Readers {
    // As the system's file-creation mask allows (the settings, the pools).
    AsUsual,
    // The owner alone (0600): the files that hold the candidate's essays.
    OwnerOnly,
};

// Replaces the file at `path` with `content` in one step. The bytes go to a new temporary file beside it, with
// a name of its own (`path`.XXXXXX.saving), created for this write and never opened through a link; only when
// every byte has been written (and, when synced, has reached the disk) and the file is closed does it take the
// old file's place by a rename. A failure at any step leaves the old file as it was and removes the temporary
// file. A path that holds a read-only file or anything but a regular file (a folder, a named pipe, a device, a
// symbolic link) is refused before anything is written.
//
// Every file operation goes through the calls in use (data/file_calls.h), so a test can make any of them fail.
FileResult<void> WriteFileAtomically(const QString &path, const QByteArray &content,
                                     Durability durability = Durability::Synced, Readers readers = Readers::AsUsual);

// Writes a new file that never replaces anything, under the first of the names `pathOf(1)`, `pathOf(2)`, ...,
// `pathOf(most)` that is free, and returns the one it took. The bytes go to a temporary file beside the first name
// as above, synced to the disk, which then takes a name in one step that fails when the name is taken (a hard link,
// or a rename that does not replace where the file system has no links); a taken name is left as it is and the
// next one tried. Two writers that choose the same name at the same moment, in this program or another, each keep
// their own file. With every name taken, fails with kind Exists. A failure leaves nothing behind.
FileResult<QString> WriteNewFileAtomically(const QByteArray &content, int most,
                                           const std::function<QString(int)> &pathOf,
                                           Readers readers = Readers::AsUsual);

// The name of the file that the temporary file `name` of this writer was to replace ("autosave1.txt" for
// "autosave1.txt.Ab3dE9.saving"); empty when `name` is no such temporary file.
QByteArray TemporaryFileTarget(QByteArrayView name);

// Removes from `folder` the temporary files this writer left behind (a write ended by a kill or a crash of the
// machine before its rename) whose target `ours` names as a file of the program in that folder. Only regular
// files are removed, never a link or a folder, and none changed within the last minute, which may be the write
// of another copy of the program under way. Gives how many were removed.
int RemoveLeftoverTemporaryFiles(const QString &folder, const std::function<bool(QByteArrayView target)> &ours);

} // namespace ixo
