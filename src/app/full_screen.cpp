#include "app/full_screen.h"

#include "app/test_state.h"
#include "platform/display_mode.h"
#include "platform/polite_end.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace ixo {

namespace {

bool g_onBackdrop = false;
bool g_switched = false;

void restoreTo(const TestState &state)
{
    SetDisplayMode(state.SavedWidth, state.SavedHeight, state.SavedRefreshRate);
}

extern "C" void restoreAtExit()
{
    RestoreDisplayIfSwitched();
}

} // namespace

FullScreenWay EnterFullScreen()
{
    TestState &state = State();
    if (!g_switched) {
        const DisplayMode current = CurrentDisplayMode();
        state.SavedWidth = static_cast<std::int16_t>(current.width);
        state.SavedHeight = static_cast<std::int16_t>(current.height);
        state.SavedRefreshRate = static_cast<std::int16_t>(current.refreshRate);
    }
    const FullScreenOutcome outcome = SwitchToFullScreen({state.SavedWidth, state.SavedHeight, state.SavedRefreshRate});
    g_onBackdrop = outcome == FullScreenOutcome::CannotSwitch;
    switch (outcome) {
    case FullScreenOutcome::Switched:
        g_switched = true;
        return FullScreenWay::DisplaySwitched;
    case FullScreenOutcome::CannotSwitch:
        return FullScreenWay::Backdrop;
    case FullScreenOutcome::NoVgaMode:
        break;
    }
    return FullScreenWay::Unavailable;
}

bool TestScreensOnBackdrop()
{
    return g_onBackdrop;
}

bool DisplayIsSwitched()
{
    return g_switched;
}

void ResetFullScreen()
{
    g_onBackdrop = false;
    g_switched = false;
}

void RestoreSavedDisplayMode()
{
    if (!Settings().fullScreen())
        return;
    if (g_onBackdrop) {
        // Nothing was switched: the backdrop ends, and the display stays as it always was.
        g_onBackdrop = false;
        return;
    }
    g_switched = false;
    restoreTo(State());
}

void RestoreDisplayIfSwitched()
{
    if (!g_switched)
        return;
    g_switched = false;
    restoreTo(State());
}

void InstallDisplayRestoreOnExit()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    // The test state is made before the handler is registered, so that it is still there when the handler runs
    // at exit.
    State();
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
