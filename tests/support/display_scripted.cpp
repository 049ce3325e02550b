/*
 * Implements the scripted display: every switch is recorded, then matched against the starting
 * mode and the offered modes. UseScriptedDisplay installs one and returns a reference to it.
 */
#include "display_scripted.h"

namespace ixo {

ScriptedDisplayBackend::ScriptedDisplayBackend(DisplayMode current, QList<DisplayMode> offered)
    : m_start(current), m_current(current), m_screen(current.width, current.height), m_offered(std::move(offered))
{
}

bool ScriptedDisplayBackend::setMode(int width, int height, int refreshRate)
{
    // The switch is recorded before the refusal check, so refused switches are listed too.
    m_asked.append({width, height, refreshRate});
    if (m_refuse)
        return false;
    QList<DisplayMode> known = m_offered;
    // The starting mode is added so that a switch back to it succeeds even when it is not offered.
    known.prepend(m_start);
    for (const DisplayMode &mode : known) {
        if (mode.width == width && mode.height == height && (refreshRate == 0 || mode.refreshRate == refreshRate)) {
            m_current = mode;
            if (!m_half)
                m_screen = QSize(mode.width, mode.height);
            return true;
        }
    }
    return false;
}

ScriptedDisplayBackend &UseScriptedDisplay(DisplayMode current, QList<DisplayMode> offered)
{
    auto backend = std::make_unique<ScriptedDisplayBackend>(current, std::move(offered));
    // The reference is taken before ownership moves to the backend slot.
    ScriptedDisplayBackend &ref = *backend;
    SetDisplayBackendForTesting(std::move(backend));
    return ref;
}

} // namespace ixo
