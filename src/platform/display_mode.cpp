#include "platform/display_mode.h"

#include "platform/display_xrandr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cstdint>

namespace ixo {

namespace {

// A display system without mode switching: Wayland, an X server without RandR 1.2, the offscreen platform.
class NoDisplayBackend final : public DisplayBackend
{
public:
    DisplayMode currentMode() override { return {}; }
    QList<DisplayMode> modes() override { return {}; }
    bool setMode(int, int, int) override { return false; }
    QSize screenSize() override { return {}; }
    bool switchesModes() override { return false; }
};

// At namespace scope (constant-initialised before main), so the backend outlives the exit handlers that
// restore the display.
std::unique_ptr<DisplayBackend> g_backend;

std::unique_ptr<DisplayBackend> &backendSlot()
{
    return g_backend;
}

// Switching X modes only moves our windows when they are drawn on X. Under another windowing system
// (Wayland, or the offscreen platform of the tests) the X server, if any, is not the one the candidate sees.
bool windowsLiveOnX11()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt learns of the new screen size from the X server's events some moments after the switch. A window
// centred before that would be centred on the old size, partly off the screen; so wait (briefly) until Qt
// has seen the new size. Neither timers nor input are handled meanwhile: no countdown can tick inside the
// handler that switches.
void waitUntilQtSeesScreenSize(int width, int height)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !windowsLiveOnX11())
        return;
    constexpr auto flags =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen && screen->geometry().size() == QSize(width, height))
            return;
        QCoreApplication::processEvents(flags);
        QThread::msleep(2);
    }
}

} // namespace

DisplayBackend &CurrentDisplayBackend()
{
    if (!backendSlot()) {
        if (windowsLiveOnX11())
            backendSlot() = OpenXRandRDisplayBackend();
        if (!backendSlot())
            backendSlot() = std::make_unique<NoDisplayBackend>();
    }
    return *backendSlot();
}

void SetDisplayBackendForTesting(std::unique_ptr<DisplayBackend> backend)
{
    backendSlot() = std::move(backend);
}

FullScreenChoice ChooseFullScreenMode(int currentRate, const QList<DisplayMode> &offered)
{
    const auto saved = static_cast<std::int16_t>(currentRate);
    FullScreenChoice choice;
    for (const DisplayMode &mode : offered) {
        if (mode.width != 640 || mode.height != 480)
            continue;
        choice.found = true;
        const auto f = static_cast<std::int16_t>(mode.refreshRate);
        if (f == saved) {
            choice.refreshRate = saved;
            break;
        }
        if (f < saved && f > choice.refreshRate && f >= 60)
            choice.refreshRate = f;
    }
    return choice;
}

DisplayMode CurrentDisplayMode()
{
    return CurrentDisplayBackend().currentMode();
}

FullScreenOutcome SwitchToFullScreen(const DisplayMode &restoreTo)
{
    DisplayBackend &backend = CurrentDisplayBackend();
    if (!backend.switchesModes())
        return FullScreenOutcome::CannotSwitch;
    const FullScreenChoice choice = ChooseFullScreenMode(restoreTo.refreshRate, backend.modes());
    if (!choice.found)
        return FullScreenOutcome::NoVgaMode;
    if (!backend.setMode(640, 480, choice.refreshRate))
        return FullScreenOutcome::CannotSwitch; // refused: nothing changed
    if (backend.screenSize() != QSize(640, 480)) {
        // A switch made half way (the output at 640 by 480 inside a screen of the desktop's size, as Xwayland 22
        // leaves it) would show the test screens as a small window amid the desktop: the output goes back to the
        // mode it had, and the test screens stand on the backdrop instead.
        backend.setMode(restoreTo.width, restoreTo.height, restoreTo.refreshRate);
        return FullScreenOutcome::CannotSwitch;
    }
    waitUntilQtSeesScreenSize(640, 480);
    return FullScreenOutcome::Switched;
}

bool SetDisplayMode(int width, int height, int refreshRate)
{
    DisplayBackend &backend = CurrentDisplayBackend();
    if (!backend.setMode(width, height, refreshRate) || backend.screenSize() != QSize(width, height))
        return false;
    waitUntilQtSeesScreenSize(width, height);
    return true;
}

} // namespace ixo
