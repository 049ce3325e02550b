#include "app/full_screen.h"

#include "app/test_state.h"
#include "platform/display_mode.h"

namespace ixo {

bool EnterFullScreen()
{
    TestState &state = State();
    DisplayMode restoreTo;
    const FullScreenOutcome outcome = SwitchToFullScreen(restoreTo);
    state.SavedWidth = static_cast<std::int16_t>(restoreTo.width);
    state.SavedHeight = static_cast<std::int16_t>(restoreTo.height);
    state.SavedRefreshRate = static_cast<std::int16_t>(restoreTo.refreshRate);
    return outcome != FullScreenOutcome::NoVgaMode;
}

void RestoreSavedDisplayMode()
{
    if (!Settings().fullScreen())
        return;
    const TestState &state = State();
    SwitchBackFromFullScreen({state.SavedWidth, state.SavedHeight, state.SavedRefreshRate});
}

} // namespace ixo
