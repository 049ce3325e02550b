#pragma once

#include <QDateTime>
#include <QString>

namespace ixo {

// The system clock, which tests can stop at a fixed moment.
QDateTime CurrentDateTime();
void SetCurrentDateTimeForTesting(const QDateTime &moment); // an invalid moment restores the real clock

// A number below 10 with a leading zero ("07"), any other as it is ("12", "100"): the clock's hours, minutes and
// seconds, and the months and days of report names.
QString TwoDigits(int value);

// Date and time in the system's general format: short date, a space, long time.
QString GeneralDateTimeText(const QDateTime &moment);

} // namespace ixo
