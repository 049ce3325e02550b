#include "ui/program_identity.h"

#include "app/version.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

namespace ixo {

void SetUpProgramIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ixoran"));
    QCoreApplication::setApplicationVersion(QLatin1String(ProgramVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopId));

    // One picture for each size the desktop's icon theme has, drawn from the program's icon at build time.
    QIcon icon;
    for (const QFileInfo &picture : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files))
        icon.addFile(picture.filePath());
    QGuiApplication::setWindowIcon(icon);
}

} // namespace ixo
