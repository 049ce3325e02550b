/*
 * Builds every clock string from counts of minutes. FormatClock splits minutes into padded hours
 * and minutes, ClockText joins them with colons, and FormatElapsed first splits seconds into
 * minutes and seconds.
 */
#include "rules/clock_text.h"

#include "data/settings.h"

namespace ixo {

QString TwoDigits(int value)
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

ClockParts FormatClock(int minutes)
{
    const int hours = minutes / 60;
    // The minutes come by subtraction: 75 gives hours 1 and minutes 75 - 60 = 15.
    return {TwoDigits(hours), TwoDigits(minutes - 60 * hours)};
}

QString ClockText(int minutes)
{
    const ClockParts parts = FormatClock(minutes);
    return parts.HoursText + QLatin1Char(':') + parts.MinutesText;
}

QString ClockText(int minutes, int seconds)
{
    return ClockText(minutes) + QLatin1Char(':') + TwoDigits(seconds);
}

QString LoadedClockText(std::int16_t limitMinutes, int minutes)
{
    if (limitMinutes == SettingsRecord::UnlimitedMinutes)
        return QStringLiteral("Unlimited");
    return ClockText(minutes);
}

QString FormatElapsed(std::int32_t seconds)
{
    // A negative count is raised to 0 before dividing, so -5 reads "00:00:00".
    const std::int32_t t = seconds < 0 ? 0 : seconds;
    return ClockText(t / 60, t % 60);
}

} // namespace ixo
