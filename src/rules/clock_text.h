#pragma once

#include <QString>

#include <cstdint>

namespace ixo {

// Every clock the program shows is written here: the countdown of the test screens, the time a section used in
// the Test Review and the practice history.

// A number below 10 with a leading zero ("07"), any other as it is ("12", "100"): the clock's hours, minutes and
// seconds, and the months and days of report names.
QString TwoDigits(int value);

// The two parts of the clock of the test screens: whole hours and the minutes within the hour, each with a
// "0" in front below 10 (hours of 10 or more are not padded further).
struct ClockParts
{
    QString HoursText;
    QString MinutesText;
};

// Formats a whole number of minutes M (0 or more): 44 gives 00 and 44, 75 gives 01 and 15.
ClockParts FormatClock(int minutes);

// "HH:MM" for a number of minutes: 44 gives "00:44".
QString ClockText(int minutes);

// "HH:MM:SS" for a number of minutes and the seconds shown beside them: 4 and 59 give "00:04:59".
QString ClockText(int minutes, int seconds);

// What a test screen's clock reads when the screen loads: "Unlimited" in a section without a time limit (stored as
// -1 minutes), else `minutes` as ClockText gives them.
QString LoadedClockText(std::int16_t limitMinutes, int minutes);

// Seconds as hours, minutes and seconds, each at least two digits: 2700 gives "00:45:00". Hours are not
// capped; a negative count reads as 0.
QString FormatElapsed(std::int32_t seconds);

} // namespace ixo
