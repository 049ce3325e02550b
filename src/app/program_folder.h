#pragma once

#include <QString>

namespace ixo {

// The folder that holds the program: the executable's folder, unless a test has set another one.
QString ProgramFolder();
void SetProgramFolderForTesting(const QString &path);

QString DataFolder();       // <program>/data
QString ReviewFolder();     // <program>/review
QString SettingsFilePath(); // <program>/data/conf.dat

// The product homepage: the program's own manual, an HTML page in the program folder that can be read
// offline. The Help menu opens it and the About box names it.
QString HomepageAddress();

// Creates the review folder when it is missing. Returns false when it does not exist afterwards.
bool EnsureReviewFolder();

} // namespace ixo
