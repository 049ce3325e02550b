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

void BringWindowsToFront()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
            shown << widget;
    // The Full Screen backdrop goes in front first, so that the test screen stands on it.
    const auto rank = [](const QWidget *widget) {
        const QString name = widget->objectName();
        if (widget == QApplication::activeModalWidget())
            return 4;
        if (name.startsWith(QLatin1String("pro")))
            return 3;
        if (name == QLatin1String("over"))
            return 2;
        if (name == QLatin1String("backdrop"))
            return 0;
        return 1;
    };
    std::stable_sort(shown.begin(), shown.end(), [&](const QWidget *a, const QWidget *b) { return rank(a) < rank(b); });
    for (QWidget *widget : shown) {
        if (widget->windowState() & Qt::WindowMinimized)
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        widget->raise();
    }
    if (!shown.isEmpty())
        shown.last()->activateWindow();
}

} // namespace ixo
