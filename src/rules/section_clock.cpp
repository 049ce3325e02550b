/*
 * Counts a section clock down one second, taking a minute when the seconds run out.
 */
#include "rules/section_clock.h"

namespace ixo {

SectionClock::Tick SectionClock::tick()
{
    --m_seconds;
    if (m_seconds > 0)
        return Tick::SameMinute;
    m_seconds = SecondsOfAMinute;
    --m_minutes;
    return m_minutes < 0 ? Tick::TimeUp : Tick::NewMinute;
}

} // namespace ixo
