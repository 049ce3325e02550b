#pragma once

#include "data/file_error.h"
#include "data/section_kind.h"

#include <QString>

#include <optional>

namespace ixo {

// Where every file of the program lives. This is the one place that answers it.
//
// The program keeps its files in one of two homes, decided once when it starts:
// - Beside the program: the folder of the executable holds data/ (the pools and conf.dat) and review/ (the
//   autosaves, the saved reports, history/). This is the build folder and a program folder copied anywhere: the
//   folder and its data/ belong to the user who runs the program, who may write them.
// - The candidate's own folders: wherever else the program is installed (an install for all users in /usr/local or
//   /opt, owned by root; a folder made writable for everyone, which belongs to someone else), the program reads
//   its pools where they were installed and writes nothing there. The settings go to
//   $XDG_CONFIG_HOME/ixoran/conf.dat, the autosaves, saved reports and practice history to
//   $XDG_DATA_HOME/ixoran/review/, and a Topic Editor change to the candidate's own copy of the pools in
//   $XDG_DATA_HOME/ixoran/data/. Those folders are created for the user alone (0700).
// The owner is part of the rule so that a folder two users may both write (a shared review/ made 1777) is never
// taken as either one's own: one user's essays are never kept where another can read or replace them.
enum class FileHome { BesideProgram, UserFolders };

// The home of the program's files for a program whose executable is in `programFolder`, for the user running it.
FileHome FileHomeOf(const QString &programFolder);
// The home in use, decided at its first use.
FileHome CurrentFileHome();

// The folder that holds the program: the executable's folder, unless a test has set another one.
QString ProgramFolder();
// A test's own program folder, whose files are kept beside it.
void SetProgramFolderForTesting(const QString &path);
// A test's own program folder with the files kept in the user's folders under `configHome` and `dataHome` (the
// XDG config and data homes).
void SetUserFoldersForTesting(const QString &programFolder, const QString &configHome, const QString &dataHome);

// The pools as they came with the program: <program>/data beside the executable, or the install's
// <prefix>/share/ixoran/data for an executable in <prefix>/bin.
QString InstalledDataFolder();
// The folder of the pools the program writes: <program>/data beside the program, the candidate's own copies in
// $XDG_DATA_HOME/ixoran/data otherwise.
QString DataFolder();
// The pool of `section` to open: the candidate's own copy when there is one, else the installed pool.
QString PoolFilePath(SectionKind section);
// Where a change to the pool of `section` is written (the candidate's own copy in the user's folders).
QString OwnPoolFilePath(SectionKind section);

QString SettingsFolder();   // <program>/data, or $XDG_CONFIG_HOME/ixoran
QString SettingsFilePath(); // conf.dat in the settings folder
QString ReviewFolder();     // <program>/review, or $XDG_DATA_HOME/ixoran/review
// The test format's file, always beside the settings file, wherever that lives: format.txt.
QString TestFormatFilePath();

// The lock held by the one running copy for this home of files (app/single_copy.h), in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the system's temporary folder), named after the user and the settings folder: nothing of
// it is left in the program folder or the user's folders, and the system clears it when the user logs out.
QString LockFilePath();

// The product homepage: the program's own manual, an HTML page in the program folder (or the install's
// share/ixoran) that can be read offline. The Help menu opens it and the About box names it.
QString HomepageAddress();

// Creates the folder `path` and any folder missing above it; in the user's folders each new one is for the user
// alone (0700). Returns false when it does not exist as a folder afterwards.
bool EnsureFolder(const QString &path);
// Creates the review folder when it is missing. Returns false when it does not exist afterwards.
bool EnsureReviewFolder();

// Sets up the user's folders at start (nothing to do beside the program). Returns why nothing can be kept when
// neither the program's folder nor the user's own folders can be written: the candidate is told once, before a
// test starts, and no later failure to write the settings is reported again.
std::optional<FileError> PrepareFileHome();
// The answer of PrepareFileHome: whether nothing can be kept in this run.
bool NothingCanBeKept();
// Why nothing can be kept, the first time it is asked after PrepareFileHome; nothing afterwards, so that the
// candidate is told once.
std::optional<FileError> TakeFileHomeProblem();

} // namespace ixo
