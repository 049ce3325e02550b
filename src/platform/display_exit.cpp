// Going back to the recorded display mode when the program ends while the display is at 640 by 480.

#include "platform/display_mode.h"
#include "platform/polite_end.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace ixo {

namespace {

extern "C" void restoreAtExit()
{
    RestoreDisplayIfSwitched();
}

} // namespace

void InstallDisplayRestoreOnExit()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    std::atexit(restoreAtExit);

    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { RestoreDisplayIfSwitched(); });
    if (auto *guiApp = qobject_cast<QGuiApplication *>(app))
        QObject::connect(guiApp, &QGuiApplication::lastWindowClosed, guiApp, [] { RestoreDisplayIfSwitched(); });
    // On SIGINT, SIGTERM and SIGHUP: registered first, the restore runs after every other polite-end action
    // (the essays are saved while the test's display mode is still in force), just before the program ends.
    static const PoliteEndAction restoreOnSignal([] { RestoreDisplayIfSwitched(); });
    InstallPoliteEnd();
}

} // namespace ixo
