#include "app/full_screen.h"

#include "app/test_state.h"
#include "platform/display_mode.h"

namespace ixo {

namespace {

bool g_onBackdrop = false;

} // namespace

FullScreenWay EnterFullScreen()
{
    TestState &state = State();
    DisplayMode restoreTo;
    const FullScreenOutcome outcome = SwitchToFullScreen(restoreTo);
    state.SavedWidth = static_cast<std::int16_t>(restoreTo.width);
    state.SavedHeight = static_cast<std::int16_t>(restoreTo.height);
    state.SavedRefreshRate = static_cast<std::int16_t>(restoreTo.refreshRate);
    g_onBackdrop = outcome == FullScreenOutcome::CannotSwitch;
    switch (outcome) {
    case FullScreenOutcome::Switched:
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

void ResetFullScreen()
{
    g_onBackdrop = false;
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
    const TestState &state = State();
    SwitchBackFromFullScreen({state.SavedWidth, state.SavedHeight, state.SavedRefreshRate});
}

} // namespace ixo
