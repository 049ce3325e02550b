#pragma once

#include <QDateTime>
#include <QString>

namespace ixo {

// To be called first thing in the program, before any other thread runs: the local time zone is then read from
// the system's setting (/etc/localtime) once for the run, instead of that file being looked at again at every
// reading of the local clock (an autosave reads it twice a minute). A zone the environment names (TZ) is left as
// it is.
void ReadLocalTimeZoneOnce();

// The system clock, which tests can stop at a fixed moment.
QDateTime CurrentDateTime();
void SetCurrentDateTimeForTesting(const QDateTime &moment); // an invalid moment restores the real clock

// Date and time in the system's general format: short date, a space, long time.
QString GeneralDateTimeText(const QDateTime &moment);

} // namespace ixo
