/*
 * Splits minutes into whole hours and the rest, each through TwoDigits: 90 gives 1 and 30, joined
 * with a colon.
 */
#include "ui/test/clock_format_rules.h"

#include "app/clock.h"

namespace ixo {

ClockParts FormatClock(int minutes)
{
    const int hours = minutes / 60;
    return {TwoDigits(hours), TwoDigits(minutes - 60 * hours)};
}

QString ClockText(int minutes)
{
    const ClockParts parts = FormatClock(minutes);
    return parts.HoursText + QLatin1Char(':') + parts.MinutesText;
}

} // namespace ixo
