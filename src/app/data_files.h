#pragma once

#include "data/atomic_file.h"
#include "data/code_page.h"
#include "data/file_error.h"

#include <QList>
#include <QString>

#include <optional>

namespace ixo {

// A data file that cannot be used as it stands, and why.
struct DataFileProblem
{
    enum class File { Settings, Pool };
    File file = File::Settings;
    QString path;
    FileError error;
};

// The three data files that the main window opens on each load and that stay open for the practice run:
// the Issue pool, the Argument pool and the settings file. Returns the files that cannot be used: the program
// goes on with an empty pool or the built-in settings in their place, and never writes over them.
QList<DataFileProblem> OpenDataFiles();
void CloseDataFiles();

// What to tell the candidate about `problems`, in the current language.
QString DataFileProblemsText(const QList<DataFileProblem> &problems);

// Reads the settings file into the in-memory record, and the test format from its file beside it.
void LoadSettings();
// A write of the settings that failed: the file it failed on, and why.
struct SettingsNotSaved
{
    QString path;
    FileError error;
};

// Writes the in-memory record to the settings file, and the test format to its file. A settings path that held
// something other than a regular file when the data files were opened (and was reported then) is left alone while
// it still does. The Classic format writes no format file where none is: a candidate who never chose another
// format finds the data folder as it always was.
std::optional<SettingsNotSaved> SaveSettings(Durability durability = Durability::Synced);

// Sets the code page of the topic texts, chosen once at start from the locale.
void SetPoolCodePage(CodePage page);

} // namespace ixo
