#include "app/road.h"
#include "app/test_state.h"

namespace ixo {

Screen FirstScreenAfterStart()
{
    const SettingsRecord &s = Settings();
    TestState &t = State();
    if (s.skip() == Skip::Issue) {
        if (s.quickStart()) {
            t.MinutesLeft = static_cast<std::int16_t>(s.ArgumentMinutes - 1);
            return Screen::Pro7;
        }
        return Screen::Pro6; // the Section 2 directions set the countdown themselves
    }
    t.MinutesLeft = static_cast<std::int16_t>(s.IssueMinutes - 1);
    if (s.quickStart())
        return s.issueRandom() ? Screen::Pro3 : Screen::Pro4;
    return Screen::Pro1;
}

} // namespace ixo
