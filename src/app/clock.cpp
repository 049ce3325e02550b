#include "app/clock.h"

#include <QLocale>

namespace ixo {

namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

void ReadLocalTimeZoneOnce()
{
    // ":/etc/localtime" names the zone the C library takes when TZ is unset (Qt knows the idiom too); named, the
    // library reads it once and no longer checks the file at every conversion.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

QDateTime CurrentDateTime()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void SetCurrentDateTimeForTesting(const QDateTime &moment)
{
    fixedMoment() = moment;
}

QString GeneralDateTimeText(const QDateTime &moment)
{
    static const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::LongFormat);
}

} // namespace ixo
